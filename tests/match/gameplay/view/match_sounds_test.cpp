/*
 * Checks what a player makes others hear and what his movement reports. The first tests put sound
 * components on a bare object and step the engine's time by hand. The later ones run a whole match
 * with a server and a client, drive the player through his input, and read the step zone on both
 * peers or the mode signals on his own client.
 */
#include "content/sounds/fight_sounds.h"
#include "engine/net/entity.h"
#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/signals.h"
#include "match/gameplay/view/match_sounds.h"
#include "support/match_fixture.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

class MatchSounds : public testing::Test {
protected:
    MatchSounds() { RegisterFightSounds(); }

    TestEngine _engine;
    SceneObject& _player = SceneObject::Create("Player");
};

TEST_F(MatchSounds, ASingleVoiceCutsItsLastSoundAndASequenceRestarts) {
    auto& voice = _player.Add<SingleVoiceSoundGroup>();
    const PlayingSound first = voice.PlaySound("rifle_shoot");
    EXPECT_TRUE(first.IsPlaying());
    _engine.RunSeconds(0.05);
    // No frame runs between this call and the checks, so PlaySound itself has to stop the earlier
    // sound.
    const PlayingSound second = voice.PlaySound("rifle_shoot");
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());

    auto& sequence = _player.Add<SequenceSoundGroup>();
    sequence.Play("rifle_clip_out", 1.3f, "rifle_clip_in");
    _engine.RunSeconds(0.1);
    // Copied before the restart, since the group's own handle then refers to the new routine.
    const RoutineHandle cut = sequence.routine;
    sequence.Play("rifle_clip_out", 1.3f, "rifle_clip_in");
    EXPECT_FALSE(cut.IsRunning());
    EXPECT_TRUE(sequence.routine.IsRunning());
    // Out, the pause, in: over in about two seconds.
    _engine.RunSeconds(1.8);
    EXPECT_TRUE(sequence.routine.IsRunning());
    // This makes 1.8 + 0.6 = 2.4 seconds since the restart. The check at 1.8 already lies beyond
    // the 1.3 pause alone.
    _engine.RunSeconds(0.6);
    EXPECT_FALSE(sequence.routine.IsRunning());
}

// The test rifle fires 31 shots before its first reload, and 32 between reloads after that.
TEST_F(MatchSounds, TheSoundTestReloadsAfterEverySeries) {
    auto& test = _player.Add<SoundTest>();
    test.singleVoiceSoundGroup = _player.Add<SingleVoiceSoundGroup>();
    test.sequenceSoundGroup = _player.Add<SequenceSoundGroup>();
    const auto reloading = [&] { return test.sequenceSoundGroup->routine.IsRunning(); };
    const float start = Time::Unscaled();
    // Times count from the start: the first reload begins between 6.3 and 6.5 and is over by 9.3,
    // the next begins between 15.7 and 15.9.
    for (const auto& [at, reload] : {std::pair{0.3f, false}, std::pair{6.3f, false}, std::pair{6.5f, true},
                                     std::pair{9.3f, false}, std::pair{15.7f, false}, std::pair{15.9f, true}}) {
        // Runs only what is left until the wanted moment, so frame rounding does not add up over
        // the cases.
        _engine.RunSeconds(at - (Time::Unscaled() - start));
        EXPECT_EQ(reloading(), reload) << at;
    }
}

TEST_F(MatchSounds, StepsCloserThanTheDelayAreDroppedAndLandingsAreNot) {
    auto& steps = _player.Add<PlayerFootstepEvents>();
    _engine.RunSeconds(1);
    int heard = 0;
    for (int i = 0; i < 6; ++i) {
        steps.OnFootStep();
        // A step that is let through stamps the current time, while a dropped one leaves the old
        // stamp. With calls about 0.1 seconds apart, three of six means that every other one is
        // heard.
        heard += steps.lastStepTimestamp == Time::Now() ? 1 : 0;
        _engine.RunSeconds(0.1);
    }
    EXPECT_EQ(heard, 3);
    const float before = steps.lastStepTimestamp;
    steps.OnJumpLand();
    steps.OnJumpLand();
    EXPECT_TRUE(steps.singleVoice->theLatestSound.IsPlaying());
    // Landings leave the stamp alone, so they do not use up the delay between steps.
    EXPECT_EQ(steps.lastStepTimestamp, before);
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

// The zone in which a player's steps are heard is on while he walks, half as wide while he crouches, off while he
// stands, on the server as on his own client.
TEST(PlayerFootstepsTest, TheStepZoneFollowsWalkingAndCrouching) {
    MatchFixture match;
    MatchPlayer& alice = match.JoinClient(0);
    match.SetRoundMode(RoundMode::Battle);
    // Each peer has its own copy of the player, so the zone is looked up on the peer asked about.
    const auto zone = [&](Engine& peer) {
        return MatchFixture::EntityOn(peer, alice.Id).Object().FindChild("Footsteps");
    };
    const auto radius = [&](Engine& peer) { return zone(peer)->GetComponent<SphereCollider>()->Radius(); };
    match.World.RunSeconds(0.3);
    EXPECT_FALSE(zone(match.Server)->IsActiveSelf());
    alice.Input->Vertical = 1;
    match.World.RunSeconds(0.5);
    for (Engine* peer : {static_cast<Engine*>(&match.Server), static_cast<Engine*>(alice.Peer)}) {
        EXPECT_TRUE(zone(*peer)->IsActiveSelf());
        EXPECT_FLOAT_EQ(radius(*peer), 8);
    }
    alice.Input->Crouch = true;
    match.World.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(radius(match.Server), 4);
    // Crouch is still held here, so the zone must go off for a crouching player who stops as well.
    alice.Input->Vertical = 0;
    match.World.RunSeconds(0.5);
    EXPECT_FALSE(zone(match.Server)->IsActiveSelf());
    EXPECT_FALSE(zone(*alice.Peer)->IsActiveSelf());
}

// The crosshair hears "run" while the player walks and "stand" once his smoothed speed has fallen; from the first
// frame on, a fresh player stands.
TEST(PlayerCharacterModeTest, WalkingReadsAsRunningAndStoppingAsStanding) {
    MatchFixture match;
    MatchPlayer& alice = match.JoinClient(0);
    match.SetRoundMode(RoundMode::Battle);
    alice.Peer->MakeCurrent();
    // Starts at a mode the test never expects, so that STAND below can only have come from a
    // signal.
    CharacterMode mode = CharacterMode::CROUCH;
    int runs = 0;
    Tracked listener;
    ContainerHolder::Container().Resolve<SignalBus>()->Subscribe<ChangedCharacterModeSignal>(
        &listener, [&](const ChangedCharacterModeSignal& signal) {
            mode = signal.CharacterMode;
            // Counting catches a short run that is already over when the mode is checked.
            runs += signal.CharacterMode == CharacterMode::RUN ? 1 : 0;
        });
    match.World.RunSeconds(0.3);
    EXPECT_EQ(mode, CharacterMode::STAND);
    EXPECT_EQ(runs, 0) << "the way from the origin to the spawn is no run";
    alice.Input->Vertical = 1;
    match.World.RunSeconds(1);
    EXPECT_EQ(mode, CharacterMode::RUN);
    alice.Input->Vertical = 0;
    match.World.RunSeconds(1);
    EXPECT_EQ(mode, CharacterMode::STAND);
}

} // namespace
} // namespace kovar
