/*
 * Drives players through simulated matches and checks what their commands do to position, view,
 * jumping and firing. The plain tests build a MatchFixture of their own, and those with clients
 * compare the server's values with the peers'; the fixture tests steer one bot on the server, so
 * no link lies between its input and the result. An input stays in force until it is overwritten,
 * and it takes effect only as World runs. Static registries and the container are read for one
 * peer at a time, which On() selects, so that call has to come before such reads.
 */
#include "engine/net/entity.h"
#include "engine/physics/collider.h"
#include "foundation/config/kovar_config.h"
#include "foundation/injection/container.h"
#include "foundation/signals/scene_signal_bus.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_controls.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/view/player_auto_vertical_aim.h"
#include "match/net/global_events.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"
#include "support/log_watch.h"
#include "support/match_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace kovar {
namespace {

// Upper bound in metres a second for the flooding test below; walking speed is 6.5, so the bound
// leaves room for a player that spends its time in the air.
constexpr double PlayerControlsAirSpeed = 10;

// Alice joins as team 0 and Bob as team 1. The static LocalPlayer() is asked only after
// On(*alice.Peer), because on another peer it would answer for that peer.
TEST(PlayerInputControllerTest, AClientGetsAPlayerThatWalksOnBothPeersOnlyWhileTheRoundLetsIt) {
    MatchFixture match;
    MatchPlayer& alice = match.JoinClient(0);
    MatchPlayer& bob = match.JoinClient(1);
    On(match.Server);
    EXPECT_EQ(TutorialPlayerObjectRegistry::playersAmount(), 2);
    EXPECT_EQ(match.StateOn(match.Server, bob.Id).Team.Get(), 1);
    EXPECT_EQ(match.StateOn(match.Server, alice.Id).Money.Get(), 1000);
    On(*alice.Peer);
    ASSERT_TRUE(PlayerStaticAccess::LocalPlayer());
    EXPECT_EQ(PlayerStaticAccess::LocalPlayer()->GetEntity().Id(), alice.Id);

    alice.Input->Vertical = 1;
    match.World.RunSeconds(1);
    // Compared exactly rather than with a tolerance: one second of held input outside a round must
    // not move her at all.
    EXPECT_EQ(match.PositionOn(match.Server, alice), alice.Spawn) << "no round, no walking";

    match.SetRoundMode(RoundMode::WarmingUp);
    match.World.RunSeconds(1);
    const Vec3 walked = match.PositionOn(match.Server, alice);
    EXPECT_GT(walked.z - alice.Spawn.z, 5) << "about 6.5 m/s once up to speed";
    alice.Input->Vertical = 0;
    match.World.RunSeconds(1);
    // Her own peer predicts her walk and Bob's peer only receives it, hence the tighter bound for
    // hers. She has stood still for up to a second, so what is left is disagreement and not delay.
    EXPECT_LT(glm::distance(match.PositionOn(*alice.Peer, alice), match.PositionOn(match.Server, alice)), 1e-4f);
    EXPECT_LT(glm::distance(match.PositionOn(*bob.Peer, alice), match.PositionOn(match.Server, alice)), 1e-3f);
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// A client that sends nonsense, and many times more commands than ticks, on a poor link.
TEST(PlayerInputControllerTest, NonsenseAndFloodedCommandsMoveAPlayerNoFasterThanItCanGoAndTheMatchGoesOn) {
    MatchFixture match({.Latency = 0.1, .Loss = 0.1f});
    MatchPlayer& mallory = match.JoinClient(0);
    MatchPlayer& bob = match.JoinClient(1);
    match.SetRoundMode(RoundMode::WarmingUp);
    *mallory.Input = {.Horizontal = NaN, .Vertical = Infinity, .Aim = {NaN, Infinity}, .GrenadeAltitude = NaN};
    bob.Input->Horizontal = 1;
    const Vec3 start = match.PositionOn(match.Server, mallory);
    const Vec3 bobStart = match.PositionOn(match.Server, bob);

    constexpr double Seconds = 3;
    // Three rotations that cannot be normalized plainly, then a good one. The zero one has no
    // length, the second holds a NaN, and the third overflows: 1e30 squared is 1e60, far beyond
    // the largest float of about 3.4e38.
    const std::array<Quat, 4> rotations{Quat(0, 0, 0, 0), Quat(NaN, 0, 1, 0), Quat(1e30f, 1e30f, 0, 0),
                                        AngleAxis(90, Axis::Up)};
    // 180 steps with 20 extra commands in each make 3600 commands, on top of those that Mallory's
    // ordinary input produces.
    for (int step = 0; step < RoundToInt(Seconds * 60); ++step) {
        match.World.Step();
        net::Entity& entity = match.EntityOn(*mallory.Peer, mallory.Id);
        for (int i = 0; i < 20; ++i) {
            TutorialPlayerCommandInput input = TutorialPlayerCommand::Create();
            // Index i picks both the sideways value and the rotation. Even i sends 1 with the zero
            // or the overflowing rotation, odd i sends NaN with the NaN or the good one. A NaN yaw
            // and an infinite pitch go along in all of them, so no queued command is wholly well
            // formed.
            input.Horizontal = i % 2 ? NaN : 1;
            input.Vertical = 1;
            input.Yaw = NaN;
            input.Pitch = -Infinity;
            input.Jump = true;
            input.GrenadeAltitude = NaN;
            input.CameraRotation = rotations[static_cast<std::size_t>(i) % rotations.size()];
            // The result is dropped on purpose: the test judges the state of the match afterwards,
            // not what became of a single command.
            static_cast<void>(entity.QueueInput(input));
        }
    }
    match.World.RunSeconds(1);

    const Vec3 end = match.PositionOn(match.Server, mallory);
    ASSERT_TRUE(IsFinite(end));
    // The flood lasts 3 s and the run after it 1 s, so the limit is 10 * 4 + 0.5 = 40.5 m. Height
    // is projected out, because jumping is allowed and must not count as distance.
    EXPECT_LT(glm::length(ProjectOnPlane(end - start, Axis::Up)), PlayerControlsAirSpeed * (Seconds + 1) + 0.5);
    EXPECT_GT(end.y, -0.01f);
    // Read on Mallory's own peer, where the NaN and infinite Aim was fed in: one bad value added
    // to an angle would otherwise stay there for good.
    EXPECT_TRUE(std::isfinite(match.ControllerOn(*mallory.Peer, mallory.Id).Yaw()));
    EXPECT_TRUE(std::isfinite(match.ControllerOn(*mallory.Peer, mallory.Id).Pitch()));

    const Vec3 bobEnd = match.PositionOn(match.Server, bob);
    // Four seconds at 6.5 m/s would be 26 m. Ten is enough to show that the other player's match
    // went on during the flood.
    EXPECT_GT(glm::distance(bobEnd, bobStart), 10);
    bob.Input->Horizontal = 0;
    match.World.RunSeconds(1);
    EXPECT_LT(glm::distance(match.PositionOn(*bob.Peer, bob), match.PositionOn(match.Server, bob)), 1e-3f);
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

/// A bot on the server, walking on open ground in the warm-up.
class PlayerCommandCycleTest : public testing::Test {
protected:
    PlayerCommandCycleTest() { Match.SetRoundMode(RoundMode::WarmingUp); }

    ITutorialPlayerState& State() { return Match.StateOn(Match.Server, Bot.Id); }
    PlayerInputController& Controller() { return Match.ControllerOn(Match.Server, Bot.Id); }
    Vec3 Position() { return Match.PositionOn(Match.Server, Bot); }
    /// Metres a second over a second, once up to speed.
    float Speed() {
        // The first second is spent getting up to speed and is not measured. The distance covered
        // in the second one is numerically the speed, so no division is needed.
        Match.World.RunSeconds(1);
        const Vec3 before = Position();
        Match.World.RunSeconds(1);
        return glm::length(ProjectOnPlane(Position() - before, Axis::Up));
    }

    MatchFixture Match;
    // Has to stay below Match: members are initialized in the order of declaration, and this
    // initializer calls into Match. The constructor's body runs after both, so the bot exists
    // before the warm-up begins.
    MatchPlayer& Bot = Match.AddBot(0);
};

TEST_F(PlayerCommandCycleTest, SpeedsFollowCrouchAndScopeAndASmallMoveIsNone) {
    struct Case {
        IInput Input;
        float Speed;
        float MoveX;
    };
    // The second move has length 1 (0.36 + 0.64), so it is as fast as a straight one and only
    // MoveX shows its direction. The scope halves either speed: 6.5 to 3.25 and 2.16 to 1.08. The
    // last move has a length of about 0.099 and must count as standing still, in speed and in
    // animation alike.
    const Case cases[] = {
        {{.Horizontal = 1}, 6.5f, 1},
        {{.Horizontal = 0.6f, .Vertical = 0.8f}, 6.5f, 0.6f},
        {{.Horizontal = 1, .Crouch = true}, 2.16f, 1},
        {{.Horizontal = 1, .IsSniping = true}, 3.25f, 1},
        {{.Horizontal = 1, .Crouch = true, .IsSniping = true}, 1.08f, 1},
        {{.Horizontal = 0.07f, .Vertical = 0.07f}, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.Input.Horizontal << ", " << test.Input.Vertical << " crouch "
                                        << test.Input.Crouch << " scope " << test.Input.IsSniping);
        *Bot.Input = test.Input;
        EXPECT_NEAR(Speed(), test.Speed, 0.01f);
        EXPECT_NEAR(State().MoveX.Get(), test.MoveX, 0.02f);
        EXPECT_EQ(State().Crouch.Get(), test.Input.Crouch);
        *Bot.Input = {.Horizontal = -test.Input.Horizontal};
        // Walking back for as long as Speed() ran keeps the bot near its start, on open ground,
        // and drops crouch and scope before the next case.
        Match.World.RunSeconds(2);
    }
}

TEST_F(PlayerCommandCycleTest, TheViewTurnsWithinItsLimitsAndThePlayerFacesIt) {
    *Bot.Input = {.Aim = {-7, -30}};
    Match.World.RunSeconds(1);
    // The limit is hit exactly, since the pitch is clamped. The yaw has no limit but is wrapped,
    // so turning left for long leaves it between -360 and 0.
    EXPECT_EQ(Controller().Pitch(), PlayerInputController::MaxPitch);
    EXPECT_LT(Controller().Yaw(), 0);
    EXPECT_GT(Controller().Yaw(), -360);
    EXPECT_EQ(State().Pitch.Get(), PlayerInputController::MaxPitch);
    *Bot.Input = {.Aim = {0, 30}};
    Match.World.RunSeconds(0.5);
    EXPECT_EQ(Controller().Pitch(), -PlayerInputController::MaxPitch);
    const float yaw = Controller().Yaw();
    // The body follows the yaw alone. The pitch is at its limit here, and the object's forward
    // direction still has to match a pure turn about the up axis.
    EXPECT_LT(Angle(Match.EntityOn(Match.Server, Bot.Id).Object().Forward(), AngleAxis(yaw, Axis::Up) * Axis::Forward),
              0.01f);
}

TEST_F(PlayerCommandCycleTest, OutsideThePhasesOfPlayAPlayerTurnsButStandsStill) {
    for (const RoundMode mode : {RoundMode::BuyWeapons, RoundMode::None, RoundMode::Results}) {
        Match.SetRoundMode(mode);
        *Bot.Input = {.Vertical = 1, .Aim = {5, 0}};
        // Position and facing are both taken before time runs, so the same second proves that the
        // walk is refused and the turn is not.
        const Vec3 before = Position();
        const Quat facing = Match.EntityOn(Match.Server, Bot.Id).Object().Rotation();
        Match.World.RunSeconds(1);
        EXPECT_LT(glm::distance(Position(), before), 1e-3f) << static_cast<int>(mode);
        EXPECT_EQ(State().MoveZ.Get(), 0);
        EXPECT_GT(Angle(Match.EntityOn(Match.Server, Bot.Id).Object().Rotation(), facing), 10);
    }
}

TEST_F(PlayerCommandCycleTest, ADeadPlayerStaysPutAndKeepsItsLastAnimationValues) {
    *Bot.Input = {.Vertical = 1};
    Match.World.RunSeconds(1);
    State().Dead = true;
    const Vec3 at = Position();
    const float moveZ = State().MoveZ.Get();
    *Bot.Input = {.Horizontal = 1, .Aim = {3, 3}};
    Match.World.RunSeconds(1);
    EXPECT_EQ(Position(), at);
    EXPECT_EQ(State().MoveZ.Get(), moveZ);

    // A command is executed by hand so that its Result can be read. For a dead player it reports
    // the place where he lies, on the ground, and the requested crouch is not taken over.
    net::EntityBehaviourBase& behaviour = Controller();
    TutorialPlayerCommand command;
    command.Input.Vertical = 1;
    command.Input.Crouch = true;
    behaviour.ExecuteCommand(command, false);
    EXPECT_EQ(command.Result.Position, at);
    EXPECT_TRUE(command.Result.IsGrounded);
    EXPECT_FALSE(command.Result.IsCrouch);
}

TEST_F(PlayerCommandCycleTest, ARespawnPlacesThePlayerAndTurnsItsViewTheWayTheSpawnFaces) {
    Match.World.RunSeconds(0.5);
    On(Match.Server);
    // A yaw unlike the spawn's, so that a respawn which leaves the view alone would be noticed.
    Controller().SetYaw(-30);
    net::Entity& entity = Match.EntityOn(Match.Server, Bot.Id);
    RespawnSignal respawn;
    respawn.PlayerId = Bot.Id;
    respawn.RespawnPosition = {5, 0, 5};
    respawn.RespawnRotation = 450;
    PlayerAccessPoint::Of(entity)->SceneSignalBus->FireSignal(respawn);
    // No time has run since the signal was fired, so the move must happen inside FireSignal.
    EXPECT_LT(glm::distance(entity.Object().Position(), respawn.RespawnPosition), 0.01f);
    EXPECT_LT(Angle(entity.Object().Forward(), Axis::Right), 0.01f);
    // 450 degrees are one full turn and 90 more, and a yaw of 90 faces Axis::Right. The
    // controller's yaw has to change along with the body, or the next command would turn the body
    // back to -30.
    EXPECT_FLOAT_EQ(Controller().Yaw(), 90);
    Match.World.RunSeconds(0.2);
    EXPECT_LT(Angle(entity.Object().Forward(), Axis::Right), 0.01f) << "the next commands keep the spawn's facing";
}

TEST_F(PlayerCommandCycleTest, AJumpLeavesTheGroundAtOnceAndNotAgainUntilLanded) {
    Match.World.RunSeconds(0.5);
    *Bot.Input = {.Jump = true};
    Match.World.RunSeconds(0.1);
    EXPECT_GT(Position().y, 0.2f);
    EXPECT_FALSE(State().Grounded.Get());
    // Held, the jump does not repeat in the air: the peak is that of one jump, 10 m/s against 30 m/s², stepped.
    float highest = 0;
    for (int i = 0; i < 20; ++i) {
        Match.World.RunSeconds(1.0 / 30);
        highest = std::max(highest, Position().y);
    }
    // At 30 steps a second gravity takes 1 m/s per step, so the climb is (10 + 9 + ... + 1) / 30 =
    // 55 / 30, about 1.83 m. The continuous formula would give 100 / 60, about 1.67.
    EXPECT_NEAR(highest, 1.83f, 0.05f);
    *Bot.Input = {};
    Match.World.RunSeconds(1);
    EXPECT_NEAR(Position().y, 0, 1e-3f);
    EXPECT_TRUE(State().Grounded.Get());
}

TEST_F(PlayerCommandCycleTest, ATeleportWithResetPutsAJumpingPlayerAtRestWhereItWasSent) {
    Match.World.RunSeconds(0.5);
    *Bot.Input = {.Jump = true};
    Match.World.RunSeconds(0.1);
    *Bot.Input = {};
    On(Match.Server);
    auto& controls = *Controller().GetComponent<PlayerControls>();
    // Without this the test could pass with a player that had never left the ground.
    ASSERT_FALSE(controls.Motor->Grounding().FoundAnyGround);
    // Subtracting the current height puts the target at y = 0, on the ground, 4 m and 3 m to the
    // side.
    const Vec3 target = Position() + Vec3(4, -Position().y, 3);
    controls.Teleport(target, 90, true);
    EXPECT_EQ(Logged("WITH Y ROTATION: 90"), 1);
    // Nothing is stepped after the teleport: position, ground contact, velocity and jump flags
    // must be right when it returns. A jump flag left set would carry the old jump into the new
    // place.
    EXPECT_EQ(Position(), target);
    EXPECT_TRUE(controls.Motor->Grounding().FoundAnyGround);
    EXPECT_EQ(controls.Motor->State().BaseVelocity, Vec3());
    EXPECT_FALSE(controls.jumpRequested || controls.jumpConsumed || controls.jumpedThisFrame);
    EXPECT_NEAR(glm::dot(controls.Object().Root().Rotation() * Axis::Forward, Axis::Right), 1, 1e-5f);
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

TEST_F(PlayerCommandCycleTest, APlayerPutIntoACrateWorksItsWayOutAndOneWithoutACapsuleWalksThroughPlayers) {
    MatchPlayer& other = Match.AddBot(0);
    Match.World.RunSeconds(0.5);
    On(Match.Server);
    // The crate beside the pillar is a metre wide at (7.2, 0.5, 9).
    RespawnSignal respawn;
    respawn.PlayerId = Bot.Id;
    respawn.RespawnPosition = {7.3f, 0, 9};
    PlayerAccessPoint::Of(Match.EntityOn(Match.Server, Bot.Id))->SceneSignalBus->FireSignal(respawn);
    Match.World.RunSeconds(0.5);
    const Vec3 out = Position();
    // The crate spans 6.7 to 7.7 in x and 8.5 to 9.5 in z, so the bot starts inside it. It may
    // leave by any side, hence the larger of the two offsets, which must exceed the half width of
    // 0.5 by 0.34.
    EXPECT_GT(std::max(std::abs(out.x - 7.2f), std::abs(out.z - 9)), 0.5f + 0.34f) << out.x << ", " << out.z;

    // Walking into the other player stops; without a capsule one walks through him but still on the ground.
    const auto walkInto = [&] {
        On(Match.Server);
        // Starts the walk 3 m to the left of the other player. The returned offset is negative
        // while the bot is still on that side and positive once it has passed him.
        respawn.RespawnPosition = Match.PositionOn(Match.Server, other) + Vec3(-3, 0, 0);
        PlayerAccessPoint::Of(Match.EntityOn(Match.Server, Bot.Id))->SceneSignalBus->FireSignal(respawn);
        *Bot.Input = {.Horizontal = 1};
        Match.World.RunSeconds(1);
        *Bot.Input = {};
        return Position().x - Match.PositionOn(Match.Server, other).x;
    };
    EXPECT_LT(walkInto(), -0.69f);
    Match.EntityOn(Match.Server, Bot.Id).GetComponent<CapsuleCollider>()->SetEnabled(false);
    EXPECT_GT(walkInto(), 1);
    // Ground contact must not depend on the collider that was switched off.
    EXPECT_NEAR(Position().y, 0, 1e-3f);
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

// The auto-aim is held still with a target in sight, so that only the controller's rules decide.
TEST(PlayerInputControllerTest, AutomaticFireFollowsTheTargetAndCanBeLeftToTheLocalPlayer) {
    MatchFixture match;
    On(match.Server);
    const auto config = std::make_shared<KovarConfig>();
    // Registered before the bot is made. The pointer is kept because the setting is changed later,
    // in the middle of the match.
    ContainerHolder::Container().RegisterInstance<KovarConfig>(config);
    MatchPlayer& bot = match.AddBot(0);
    match.SetRoundMode(RoundMode::WarmingUp);
    ITutorialPlayerState& state = match.StateOn(match.Server, bot.Id);
    PlayerAutoVerticalAim& aim = *match.ControllerOn(match.Server, bot.Id).autoAim;
    // A running auto-aim would overwrite HaveTarget with what it sees itself.
    aim.SetEnabled(false);
    aim.HaveTarget = true;
    state.AutoShooting = true;
    match.World.RunSeconds(0.2);
    EXPECT_TRUE(state.WantsShoot.Get()) << "a target in sight fires";
    aim.HaveTarget = false;
    // The checks lie on both sides of the half second: 0.3 s after the loss he still fires, 0.6 s
    // after it he has stopped.
    match.World.RunSeconds(0.3);
    EXPECT_TRUE(state.WantsShoot.Get()) << "for half a second after the target is lost";
    match.World.RunSeconds(0.3);
    EXPECT_FALSE(state.WantsShoot.Get());

    config->OnlyLocalPlayerCanShoot = true;
    aim.HaveTarget = true;
    match.World.RunSeconds(0.2);
    EXPECT_FALSE(state.WantsShoot.Get()) << "a bot is not the local player";
    state.AutoShooting = false;
    bot.Input->Fire = true;
    match.World.RunSeconds(0.2);
    EXPECT_TRUE(state.WantsShoot.Get()) << "manual fire is not limited";
}

} // namespace
} // namespace kovar
