/*
 * Walks players at random for a long time and checks that movement stays within the world, does
 * not get stuck and can be reproduced. The first test bypasses the network: it executes commands
 * on the server's entities itself, keeps each command with its result, then restores results and
 * executes the same commands again, expecting identical ones. The second lets clients on a poor
 * link predict their players and compares all peers with the server at the end. Random numbers
 * come from fixed seeds, so a failure comes back on the next run.
 */
#include "engine/core/random.h"
#include "engine/net/entity.h"
#include "engine/physics/character_motor.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/layers.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/net/player_command.h"
#include "support/match_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace kovar {
namespace {

constexpr int Walkers = 6;
// Thirty commands a second for two minutes, 3600 for each walker.
constexpr int Steps = 30 * 120;
constexpr float HalfWidth = 24;

/// Where the range's stairs, slopes and corners are, for walkers to head for.
constexpr std::array<Vec3, 11> Features{{{-12, 0, -7},
                                         {-7, 0, -7},
                                         {4, 0, -7},
                                         {8, 0, -7},
                                         {12, 0, -7},
                                         {-17, 0, 9},
                                         {-6, 0, 10},
                                         {-4, 0, 10},
                                         {7, 0, 9},
                                         {0, 0, 15},
                                         {-22, 0, 22}}};

/// A walker that heads for features and other players, or wanders, and now and then jumps, crouches or scopes.
struct Wanderer {
    TutorialPlayerCommandInput Input;
    // Zero at the start, so a walker makes its first choice on its first step.
    int StepsLeft = 0;
    Handle<SceneObject> Target;
    Vec3 Goal;
    bool Seeking = false;
    // For telling a player that is stuck from one that has met a wall: after a wander that got nowhere it turns
    // right round, which a player that merely met something can always do.
    Vec3 SegmentStart;
    bool Probing = false;
    // Counts failed probes in a row. Only a probe that gets somewhere sets it back to zero; a good
    // wander in between does not.
    int FailedProbes = 0;
};

/// Walks the other way for half a second.
void TurnRound(Wanderer& walker, Vec3 position) {
    // A walker may be holding the all-zero rotation, and turning that by 180 degrees would leave
    // it zero. It then starts from a usable heading instead.
    const Quat heading = glm::length(walker.Input.CameraRotation) > 0.5f ? walker.Input.CameraRotation : Quat();
    walker.Input.CameraRotation = AngleAxis(180, Axis::Up) * heading;
    walker.StepsLeft = 15;
    walker.Seeking = false;
    walker.Probing = true;
    walker.SegmentStart = position;
}

// Starts a new segment: 60 in 100 seek something, of which 30 in 100 a player and the rest a
// feature, with up to a metre of scatter on either axis. A walker can draw itself as the target;
// it is then already there, and Steer() ends the segment.
void Choose(Wanderer& walker, Random& random, const std::vector<net::Entity*>& players, Vec3 position) {
    walker.Probing = false;
    walker.StepsLeft = random.RangeInt(15, 60);
    walker.Seeking = random.Chance(0.6f);
    walker.Target = nullptr;
    if (walker.Seeking) {
        if (random.Chance(0.3f)) {
            walker.Target = random.Pick(players)->Object();
        } else {
            walker.Goal = random.Pick(Features) + Vec3(random.Range(-1, 1), 0, random.Range(-1, 1));
        }
        walker.StepsLeft = 120;
    }
    const float yaw = random.Range(-180, 180);
    walker.Input.Horizontal = random.Chance(0.3f) ? random.Range(-1, 1) : 0;
    walker.Input.Vertical = 1;
    walker.Input.Crouch = random.Chance(0.1f);
    walker.Input.Snipe = random.Chance(0.1f);
    // Now and then the zero rotation, to show that movement copes with it. It lasts only while
    // wandering, since Steer() sets a real direction for a walker that is still on its way.
    walker.Input.CameraRotation = random.Chance(0.02f) ? Quat(0, 0, 0, 0) : AngleAxis(yaw, Axis::Up);
    walker.SegmentStart = position;
}

// Runs before each command, as the target may be another player on the move. Within a metre of the
// goal the count is set to zero, so this step is still walked with the old heading and the next
// one chooses anew.
void Steer(Wanderer& walker, Vec3 position) {
    if (!walker.Seeking) {
        return;
    }
    const Vec3 goal = walker.Target ? walker.Target->Position() : walker.Goal;
    const Vec3 way = ProjectOnPlane(goal - position, Axis::Up);
    if (glm::length(way) < 1) {
        walker.StepsLeft = 0;
        return;
    }
    walker.Input.Horizontal = 0;
    walker.Input.CameraRotation = LookRotation(way);
}

net::EntityBehaviourBase& Behaviour(net::Entity& entity) {
    return *entity.GetComponent<PlayerInputController>();
}

// Runs one command straight on the entity and returns it with the Result filled in. A replay
// passes false for the first execution, as a correction would.
TutorialPlayerCommand Execute(net::Entity& entity, const TutorialPlayerCommandInput& input, bool first) {
    TutorialPlayerCommand command;
    command.Input = input;
    command.IsFirstExecution = first;
    Behaviour(entity).ExecuteCommand(command, false);
    return command;
}

// Only the Result matters here: the second argument tells the behaviour to go back to that state
// instead of moving.
void Restore(net::Entity& entity, const TutorialPlayerCommandResult& result) {
    TutorialPlayerCommand command;
    command.Result = result;
    command.IsFirstExecution = false;
    Behaviour(entity).ExecuteCommand(command, true);
}

// Compares without any tolerance, because a small difference in a replay would grow with the steps
// that follow. A NaN in a compared number makes the answer false. The time since a jump request
// may be infinite, and two infinite values count as the same.
bool Same(const TutorialPlayerCommandResult& a, const TutorialPlayerCommandResult& b) {
    return a.Position == b.Position && a.Rotation == b.Rotation && a.Velocity == b.Velocity &&
           a.MustUnground == b.MustUnground &&
           a.LastMovementIterationFoundAnyGround == b.LastMovementIterationFoundAnyGround &&
           a.FoundAnyGround == b.FoundAnyGround && a.IsStableOnGround == b.IsStableOnGround &&
           a.SnappingPrevented == b.SnappingPrevented && a.GroundNormal == b.GroundNormal &&
           a.InnerGroundNormal == b.InnerGroundNormal && a.OuterGroundNormal == b.OuterGroundNormal &&
           a.jumpRequested == b.jumpRequested && a.jumpConsumed == b.jumpConsumed &&
           a.jumpedThisFrame == b.jumpedThisFrame && a.timeSinceLastAbleToJump == b.timeSinceLastAbleToJump &&
           (a.timeSinceJumpRequested == b.timeSinceJumpRequested ||
            (std::isinf(a.timeSinceJumpRequested) && std::isinf(b.timeSinceJumpRequested)));
}

/// What the player's capsule overlaps, itself aside, a little inside its surface.
std::vector<Handle<Collider>> Overlaps(const net::Entity& entity) {
    const auto& capsule = *entity.GetComponent<CapsuleCollider>();
    const Vec3 base = entity.Object().Position() + capsule.Center();
    // Two centimetres narrower than the real capsule, so that touching a wall or standing on the
    // floor does not count as overlapping.
    const float radius = capsule.Radius() - 0.02f;
    // From the middle to the centre of an end sphere. A capsule 2 m high with a radius of 0.35
    // would have its centres 0.65 m above and below the middle.
    const Vec3 half = Axis::Up * (capsule.Height() / 2 - capsule.Radius());
    std::vector<Handle<Collider>> found = Physics::OverlapCapsule(base - half, base + half, radius);
    std::erase_if(found, [&](const Handle<Collider>& collider) { return &collider->Object() == &entity.Object(); });
    return found;
}

// Players walk two minutes each over the range, towards its stairs, slopes and corners and into each other. Then the
// whole walk is executed again from the first command's result: every step lands on the same bits.
TEST(PlayerWalkTest, ALongRandomWalkStaysInTheWorldNeverSticksAndReplaysBitForBit) {
    MatchFixture match;
    match.SetRoundMode(RoundMode::WarmingUp);
    std::vector<net::Entity*> players;
    for (int i = 0; i < Walkers; ++i) {
        players.push_back(&match.EntityOn(match.Server, match.AddBot(i % 2).Id));
    }
    On(match.Server);
    Random random(7);
    std::vector<Wanderer> walkers(Walkers);
    std::vector<std::vector<TutorialPlayerCommand>> history(Walkers);
    for (int p = 0; p < Walkers; ++p) {
        // An empty command fills index 0, so that step n lies at index n and the replay has a
        // result to start from.
        history[static_cast<std::size_t>(p)].push_back(Execute(*players[p], {}, true));
    }

    float highest = 0;
    int seekingSteps = 0;
    int probes = 0;
    for (int step = 1; step <= Steps; ++step) {
        for (int p = 0; p < Walkers; ++p) {
            net::Entity& entity = *players[static_cast<std::size_t>(p)];
            Wanderer& walker = walkers[static_cast<std::size_t>(p)];
            const Vec3 position = entity.Object().Position();
            // The count is tested before it drops, and the choosing step walks too: a segment
            // given 15 steps executes 16 commands.
            if (walker.StepsLeft-- <= 0) {
                const float moved = glm::length(ProjectOnPlane(position - walker.SegmentStart, Axis::Up));
                if (walker.Probing) {
                    // A single failed probe is tolerated, for instance between a wall and another
                    // player. The second in a row means that walking forward and turning back both
                    // led nowhere twice.
                    walker.FailedProbes = moved < 0.3f ? walker.FailedProbes + 1 : 0;
                    ASSERT_LT(walker.FailedProbes, 2)
                        << "player " << p << " stuck at " << position.x << ", " << position.y << ", " << position.z;
                }
                // A probe is followed by a fresh choice whatever came of it. Only a wander that
                // covered less than 0.3 m is answered by turning round.
                if (!walker.Probing && moved < 0.3f) {
                    TurnRound(walker, position);
                    ++probes;
                } else {
                    Choose(walker, random, players, position);
                }
            }
            Steer(walker, position);
            walker.Input.Jump = random.Chance(0.02f);
            seekingSteps += walker.Seeking;
            // Players move one after another and collide with those who have already moved, so
            // their order is part of the outcome and the replay has to keep it.
            history[static_cast<std::size_t>(p)].push_back(Execute(entity, walker.Input, true));

            const Vec3 now = entity.Object().Position();
            highest = std::max(highest, now.y);
            // Checked after each single command, so a failure names the step at which a player
            // first left the world or entered something solid.
            ASSERT_TRUE(IsFinite(now));
            ASSERT_LT(std::abs(now.x), HalfWidth) << "player " << p << " at step " << step;
            ASSERT_LT(std::abs(now.z), HalfWidth) << "player " << p << " at step " << step;
            ASSERT_GT(now.y, -0.01f) << "player " << p << " at step " << step;
            ASSERT_LT(now.y, 6) << "player " << p << " at step " << step;
            ASSERT_TRUE(Overlaps(entity).empty())
                << "player " << p << " at step " << step << " overlaps " << Overlaps(entity).front()->Object().Name();
        }
    }
    EXPECT_GT(highest, 1.4f) << "the walk should have climbed the stairs or a slope";
    // A third of the 21600 steps, which makes sure that the difficult places were really sought
    // out.
    EXPECT_GT(seekingSteps, Steps * Walkers / 3);
    EXPECT_GT(probes, 5) << "the walk should have run into walls and players";

    const auto replay = [&](int from, int to) {
        for (int p = 0; p < Walkers; ++p) {
            // All players go back before anyone moves, since each is an obstacle to the others.
            // The result at "from" already includes that command, so execution goes on with the
            // one after it.
            Restore(*players[static_cast<std::size_t>(p)],
                    history[static_cast<std::size_t>(p)][static_cast<std::size_t>(from)].Result);
        }
        for (int step = from + 1; step <= to; ++step) {
            for (int p = 0; p < Walkers; ++p) {
                const auto& recorded = history[static_cast<std::size_t>(p)][static_cast<std::size_t>(step)];
                const TutorialPlayerCommand replayed =
                    Execute(*players[static_cast<std::size_t>(p)], recorded.Input, false);
                ASSERT_TRUE(Same(replayed.Result, recorded.Result)) << "player " << p << " at step " << step;
            }
        }
    };
    // As a correction does: back to a result, and on through the commands that followed it.
    for (int i = 0; i < 300; ++i) {
        // The start leaves room for ten more steps: at most 3590 + 10 = 3600, the last index in
        // the history.
        const int from = random.RangeInt(0, Steps - 10);
        replay(from, from + random.RangeInt(1, 10));
    }
    replay(0, Steps);
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

// The same through the network: clients on a poor link wander among bots, each predicting its own player. Where the
// server's result differs the client goes back to it and executes its newer commands again; once all stand still
// every peer has every player where the server has it.
TEST(PlayerWalkTest, ClientsOnAPoorLinkEndWhereTheServerHasThem) {
    MatchFixture match({.Latency = 0.1, .Loss = 0.1f});
    std::vector<MatchPlayer*> players;
    for (int i = 0; i < 3; ++i) {
        // Clients join teams 0, 1, 0 and bots 1, 0, 1, which makes three on each side.
        players.push_back(&match.JoinClient(i % 2));
        players.push_back(&match.AddBot(1 - i % 2));
    }
    match.SetRoundMode(RoundMode::WarmingUp);
    Random random(3);
    for (int turn = 0; turn < 60; ++turn) {
        for (MatchPlayer* player : players) {
            const Vec2 move = random.InsideUnitCircle();
            *player->Input = {.Horizontal = move.x,
                              .Vertical = move.y,
                              .Aim = {random.Range(-3, 3), 0},
                              .Jump = random.Chance(0.1f),
                              .Crouch = random.Chance(0.1f)};
        }
        match.World.RunSeconds(0.5);
        // True at turns 10, 30 and 50 of the 60, so the walk goes on after the last respawn and
        // its corrections.
        if (turn % 20 == 10) {
            // Everyone is put back at a spawn point, which no client foresaw.
            On(match.Server);
            TutorialPlayerObjectRegistry::RespawnAll(false);
        }
    }
    for (MatchPlayer* player : players) {
        *player->Input = {};
    }
    // Time for the late commands and corrections to arrive over the link; before that the peers
    // may rightly differ.
    match.World.RunSeconds(2);

    int corrections = 0;
    for (const MatchPlayer* player : players) {
        const Vec3 truth = match.PositionOn(match.Server, *player);
        EXPECT_LT(std::max(std::abs(truth.x), std::abs(truth.z)), HalfWidth);
        EXPECT_GT(truth.y, -0.01f);
        for (const auto& peer : match.Players) {
            EXPECT_LT(glm::distance(match.PositionOn(*peer->Peer, *player), truth), 1e-3f);
        }
        // Taken on the peer that steers the player, as that is where a prediction is put right.
        corrections += match.EntityOn(*player->Peer, player->Id).Corrections();
    }
    // Without a single correction the test would have shown nothing about going back and executing
    // again.
    EXPECT_GT(corrections, 0);
    RecordProperty("Corrections", corrections);
}

} // namespace
} // namespace kovar
