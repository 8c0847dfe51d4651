/*
 * Checks that a client which runs its own commands at once ends up where the server, running them
 * later, puts it. `Steer` fills the input of a walker's commands, `OnFirstExecution` watches them
 * run on either side, and `World` moves all peers and the link forward together. Exact comparisons
 * come after a pause without movement, since the server lags behind the client by the commands
 * still under way.
 */
#include "engine/net/hitbox.h"
#include "support/net_fixture.h"

#include <map>
#include <vector>

namespace kovar {
namespace {

using NetPrediction = NetFixture;

void RunRight(TutorialPlayerCommandInput& input) {
    input.Horizontal = 1;
}

TEST_F(NetPrediction, FreeMovementOnALossyLinkNeedsNoCorrection) {
    World.Link.Conditions = MobileLink;
    NetWalker& predicted = WalkerOn(Alice, AlicesId);
    predicted.Steer = NetWalker::Circle; // hardly any of its values lies on a step
    World.RunSeconds(30);
    // No new commands from here on; the next 2 s let the last ones reach the server, or the counts
    // and positions below could not be equal.
    predicted.CommandsPerTick = 0;
    World.RunSeconds(2);

    const NetWalker& real = WalkerOn(Server, AlicesId);
    EXPECT_EQ(predicted.GetEntity().Corrections(), 0);
    // At about 30 commands a second, 30 s give some 900. The bound keeps the equality below from
    // passing with hardly anything run.
    EXPECT_GT(real.Executed, 900);
    EXPECT_EQ(real.Executed, predicted.Queued);
    EXPECT_EQ(real.OutOfOrder, 0);
    EXPECT_EQ(real.Object().Position(), predicted.Object().Position());
}

TEST_F(NetPrediction, OnABadLinkAPlayerRunsAsFarAsOnACleanOneAndHisCommandsKeepTheirFrames) {
    struct Case {
        const char* Name;
        LinkConditions Link;
        // The entries of both patterns average one, (0 + 2) / 2 and (0 + 0 + 3) / 3, so the
        // distance expected is the same as without clumps.
        std::vector<int> Clumps;
    };
    const std::vector<Case> cases{
        {"clean", {}, {}},
        {"delay", {.Latency = 0.1}, {}},
        {"loss", {.Loss = 0.1f}, {}},
        {"delay and loss", MobileLink, {}},
        {"jitter", {.Latency = 0.1, .Jitter = 0.05}, {}},
        {"heavy jitter", {.Latency = 0.15, .Jitter = 0.1}, {}},
        {"jitter and loss", {.Latency = 0.1, .Jitter = 0.08, .Loss = 0.05f}, {}},
        {"clumps of 2", {.Latency = 0.05}, {0, 2}},
        {"clumps of 3", MobileLink, {0, 0, 3}},
    };
    NetWalker& predicted = WalkerOn(Alice, AlicesId);
    NetWalker& real = WalkerOn(Server, AlicesId);
    // He fires whenever his gun allows, from a command on that both sides have.
    NetGun predictedGun{.Ready = 60};
    // Both guns start with the same `Ready` and live through all cases, so each comparison covers
    // the shots of the earlier cases too.
    NetGun realGun{.Ready = 60};
    predicted.OnFirstExecution = [&](TutorialPlayerCommand& command) { predictedGun.Pull(command); };
    real.OnFirstExecution = [&](TutorialPlayerCommand& command) { realGun.Pull(command); };
    for (const Case& each : cases) {
        World.Link.Conditions = each.Link;
        predicted.Clumps = each.Clumps;
        predicted.Steer = RunRight;
        // The first 2 s are not measured: the walker gets going and the peers adapt to the new
        // link.
        World.RunSeconds(2);
        const float from = real.Object().Position().x;
        World.RunSeconds(5);
        const float run = real.Object().Position().x - from;
        // The distance is taken on the server, where a command that was dropped or ran late would
        // shorten it. 5% either way is allowed.
        EXPECT_NEAR(run, 5 * NetWalker::Speed, 0.05f * 5 * NetWalker::Speed) << each.Name;
        predicted.Steer = nullptr;
        // Standing still lets the server catch up, so the positions can be compared exactly.
        World.RunSeconds(2);
        EXPECT_EQ(predicted.Object().Position(), real.Object().Position()) << each.Name << ": the prediction settles";
        // The server is a few commands behind him.
        std::vector<int> seen;
        std::vector<int> fired;
        for (const NetGun::Shot& shot : predictedGun.Shots) {
            seen.push_back(shot.Clock);
        }
        for (const NetGun::Shot& shot : realGun.Shots) {
            fired.push_back(shot.Clock);
        }
        // Has to stop the test: with more shots on the server than on the client, the resize below
        // would pad `seen` with zeros.
        ASSERT_LE(fired.size(), seen.size()) << each.Name;
        // The server may still miss the last two shots at most.
        EXPECT_GE(fired.size() + 2, seen.size()) << each.Name;
        // Cuts the client's list to the part both have; within it the clocks must match one by
        // one.
        seen.resize(fired.size());
        EXPECT_EQ(fired, seen) << each.Name << ": the server fires the shots that he saw";
    }
}

TEST_F(NetPrediction, ACorrectionReplaysWithoutRepeatingAndIsDrawnGradually) {
    World.Link.Conditions = MobileLink;
    NetWalker& predicted = WalkerOn(Alice, AlicesId);
    predicted.Steer = RunRight;
    World.RunSeconds(1);
    SceneObject& real = WalkerOn(Server, AlicesId).Object();
    // He runs along x, so z shows nothing but this push of 1 and how it is smoothed away.
    real.SetPosition(real.Position() + Axis::Forward);

    float drawn = 0;
    for (int frame = 0; frame < 150; ++frame) {
        World.Step();
        const float next = predicted.GetEntity().Visual->Position().z;
        // With less than 0.02 a frame, the shift of 1 is spread over more than 50 of the 150
        // frames.
        EXPECT_LT(std::abs(next - drawn), 0.02f);
        drawn = next;
    }
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(predicted.GetEntity().Corrections(), 1);
    // Replayed commands must not count again, or Executed would exceed Queued.
    EXPECT_EQ(predicted.Executed, predicted.Queued);
}

TEST_F(NetPrediction, AfterAnOutageHisBacklogIsDroppedAndHisNewestCommandsRunAtOnceWithCallbacksBetweenThem) {
    NetWalker& predicted = WalkerOn(Alice, AlicesId);
    NetWalker& real = WalkerOn(Server, AlicesId);
    predicted.Steer = RunRight;
    int heard = 0;
    int lastFrame = 0;
    int age = 0;
    std::map<int, int> ranAt;
    // The callback copies the number that the previous command wrote, which the next command then
    // compares.
    real.State().AddCallback("BulletSerialNumber", &real, [&] { heard = real.State().BulletSerialNumber; });
    real.OnFirstExecution = [&](TutorialPlayerCommand& command) {
        // Fails if two commands run in one frame without the callback between them: the second
        // would find `heard` one behind.
        EXPECT_EQ(heard, real.State().BulletSerialNumber);
        real.State().BulletSerialNumber += 1;
        // `exchange` stores this command's frame and hands back the previous one, so frames may
        // repeat but not go back.
        EXPECT_GE(command.ServerFrame, std::exchange(lastFrame, command.ServerFrame));
        EXPECT_LT(command.ServerFrame, net::Network::Current().ServerFrame());
        ++ranAt[net::Network::Current().ServerFrame()];
        // The yaw numbers his commands.
        age = predicted.Queued - 1 - static_cast<int>(command.Input.Yaw);
    };
    World.Link.Conditions.Latency = 0.05;
    World.RunSeconds(1);
    // Nothing gets through for 4 s, in which he queues about 120 commands.
    World.Link.Conditions.Loss = 1;
    World.RunSeconds(4);
    const int backlog = predicted.Queued - real.Executed;
    EXPECT_GE(backlog, 100);
    World.Link.Conditions.Loss = 0;
    World.RunSeconds(1);
    EXPECT_LE(age, 9) << "1 s after the link is back, the commands that run were given 0.3 s before at most";
    World.RunSeconds(3);
    EXPECT_LE(age, 9);
    // A dropped command stays in Queued and never enters Executed, so the gap must remain. Had the
    // backlog run, the gap would have closed.
    EXPECT_GE(predicted.Queued - real.Executed, backlog - 10) << "the backlog did not run";
    predicted.Steer = nullptr;
    World.RunSeconds(1);
    EXPECT_EQ(predicted.Object().Position(), real.Object().Position()) << "his client was corrected";
    int most = 0;
    for (const auto& [frame, count] : ranAt) {
        int inHalfASecond = 0;
        // Sums the commands run in the 15 server frames from this one on, half a second. The map
        // is sorted by frame, so the walk can stop at the first one outside.
        for (auto it = ranAt.find(frame); it != ranAt.end() && it->first < frame + 15; ++it) {
            inHalfASecond += it->second;
        }
        most = std::max(most, inHalfASecond);
    }
    EXPECT_LE(most, 15 + 5) << "a few frames of jitter at most";
}

TEST_F(NetPrediction, ControlPassesFromClientToClientToTheServer) {
    World.Link.Conditions = MobileLink;
    WalkerOn(Alice, AlicesId).Steer = RunRight;
    // Both clients steer Alice's player from the start, she along x and Bob along z, so the axis
    // that moves tells whose commands the server runs.
    WalkerOn(Bob, AlicesId).Steer = [](TutorialPlayerCommandInput& input) { input.Vertical = 1; };
    NetWalker& real = WalkerOn(Server, AlicesId);
    World.RunSeconds(1);

    real.GetEntity().AssignControl(*On(Server).Connections().back());
    // Read right at the handover: commands of Alice that are still on their way must not move him
    // any more, hence the exact x below.
    const Vec3 handedOver = real.Object().Position();
    World.RunSeconds(2);
    EXPECT_EQ(real.Object().Position().x, handedOver.x);
    EXPECT_GT(real.Object().Position().z, 5);

    real.GetEntity().TakeControl();
    World.RunSeconds(2);
    // 2 s at 30 a second make 60 commands, less one at the edge. The server's walker has no
    // `Steer`, so he stands and the clients can match him exactly.
    EXPECT_GE(real.Queued, 59);
    for (TestEngine* client : {&Alice, &Bob}) {
        EXPECT_EQ(WalkerOn(*client, AlicesId).Object().Position(), real.Object().Position());
    }
}

TEST_F(NetPrediction, ARayAtAMovingTargetAsItWasDrawnHits) {
    World.Link.Conditions = {.Latency = 0.1};
    WalkerOn(Bob, BobsId).Steer = RunRight;
    World.RunSeconds(3);

    // The shot's line travels in a field of the input that a walker does not move by.
    const Handle<SceneObject> drawnTarget = WalkerOn(Alice, BobsId).GetEntity().Visual;
    float seenAt = drawnTarget->Position().x;
    // Records where Alice's screen shows the target, which lags behind where it really is.
    const Subscription looks = Alice.On(FramePhase::Draw).Listen([&] { seenAt = drawnTarget->Position().x; });
    WalkerOn(Alice, AlicesId).Steer = [&](TutorialPlayerCommandInput& input) {
        input.Fire = true;
        input.Pitch = seenAt;
    };
    struct Tally {
        float Shots = 0;
        float Hits = 0;
        float HitsUnrewound = 0;
    };
    const auto countOn = [](Engine& peer, Tally& tally) {
        // The tally is captured by reference, so it must outlive the runs below, and resetting it
        // later needs no new hook.
        WalkerOn(peer, AlicesId).OnFirstExecution = [&tally](TutorialPlayerCommand& command) {
            const Ray ray{{command.Input.Pitch, 1, -10}};
            tally.Shots += command.Input.Fire;
            tally.Hits += command.Input.Fire && !net::RaycastHitboxes(ray, command.ServerFrame - 1).empty();
            // No frame of this test comes near 1 << 30, so this asks for the hitboxes without
            // going back. Zero hits here prove that the rewind makes the others hit.
            tally.HitsUnrewound += command.Input.Fire && !net::RaycastHitboxes(ray, 1 << 30).empty();
        };
    };
    Tally server;
    Tally client;
    countOn(Server, server);
    countOn(Alice, client);
    World.RunSeconds(5);
    EXPECT_GT(server.Shots, 100);
    EXPECT_EQ(server.Hits, server.Shots);
    EXPECT_EQ(client.Hits, client.Shots);
    EXPECT_EQ(server.HitsUnrewound, 0);

    World.Link.Conditions = MobileLink;
    // Starts the count afresh, so the perfect hits of the clean link do not lift the ratio.
    server = {};
    World.RunSeconds(30);
    EXPECT_GT(server.Hits / server.Shots, 0.97);
}

TEST_F(NetPrediction, DrawnPosesMoveEvenlyAtAnyFrameRate) {
    WalkerOn(Alice, AlicesId).Steer = RunRight;
    World.Link.Conditions = {.Latency = 0.05};
    for (const double rate : {60.0, 144.0}) {
        // The world and all three engines must share one frame length, as one `World.Step` is
        // measured as one drawn frame.
        World.StepSeconds = Server.FrameSeconds = Alice.FrameSeconds = Bob.FrameSeconds = 1 / rate;
        World.RunSeconds(5);
        for (TestEngine* viewer : {&Server, &Alice, &Bob}) {
            const Handle<SceneObject> visual = WalkerOn(*viewer, AlicesId).GetEntity().Visual;
            double worst = 0;
            for (int frame = 0; frame < 2 * rate; ++frame) {
                const float before = visual->Position().x;
                World.Step();
                // The distance drawn in a frame, as a share of the ideal one: at 60 fps that is
                // Speed / 60, which gives 1 and an error of 0.
                worst = std::max(worst, std::abs((visual->Position().x - before) * rate / NetWalker::Speed - 1));
            }
            EXPECT_LT(worst, 0.05) << rate << " fps on " << (viewer == &Server ? 'S' : viewer == &Alice ? 'A' : 'B');
        }
    }
}

TEST_F(NetPrediction, AProxyKeepsMovingThroughLostPackets) {
    WalkerOn(Alice, AlicesId).Steer = RunRight;
    World.Link.Conditions = MobileLink;
    World.RunSeconds(3);
    const Handle<SceneObject> visual = WalkerOn(Bob, AlicesId).GetEntity().Visual;
    // A minute at 60 fps, of which fewer than 3600 / 50 = 72 frames may be off by more than a
    // fifth.
    constexpr int frames = 3600;
    int uneven = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const float before = visual->Position().x;
        World.Step();
        uneven += std::abs((visual->Position().x - before) * 60 / NetWalker::Speed - 1) > 0.2f;
    }
    EXPECT_LT(uneven, frames / 50);
}

} // namespace
} // namespace kovar
