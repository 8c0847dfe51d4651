/*
 * Plays a generated tone and checks what comes out: which side is louder for a listener, and how
 * long a routine waits for a sound to end. The loudness test records the manager's own output
 * through `Loopback`, so it needs a working output and waits until preparation is over. The
 * waiting test runs on the engine's frames instead and expects the same timing with and without a
 * device.
 */
#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/synth.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

constexpr float ToneSeconds = 1;

void AddTone() {
    SoundLibrary::Add({.Name = "Tone",
                       .Seconds = ToneSeconds,
                       .Make = [](Random&) { return SoundChannels(synth::Sine(440, ToneSeconds).Gain(0.5f)); },
                       .NearDistance = 10});
}

/// Left and right loudness of a sound played at `position`, to a listener at the origin facing +z.
std::pair<float, float> Loudness(TestEngine& engine, AudioManager& output, Vec3 position) {
    // The sound is stopped and a frame is run before returning, so that one measurement doesn't
    // leak into the next.
    const PlayingSound sound = Audio::PlayAt("Tone", position);
    engine.RunFrames();
    const SoundChannels heard = output.Record(0.25f);
    sound.Stop();
    engine.RunFrames();
    return {heard.Left.Rms(), heard.Right.Rms()};
}

TEST(Audio, ASoundToTheListenersRightIsLouderOnTheRightAndTurningSwapsTheSides) {
    TestEngine engine({.IsHeadless = false});
    AddTone();
    SceneObject& ears = Spawn<AudioListener>().Object();
    auto& output = Spawn<AudioManager>([](AudioManager& made) { made.Loopback = true; });
    ASSERT_TRUE(output.HasOutput());
    ASSERT_TRUE(engine.RunInRealTimeUntil([&] { return !output.IsPreparing(); }));

    const auto [left, right] = Loudness(engine, output, {3, 0, 0});
    EXPECT_GT(right, 0.05f);
    EXPECT_GT(right, 2 * left);

    const auto [aheadLeft, aheadRight] = Loudness(engine, output, {0, 0, 3});
    EXPECT_NEAR(aheadLeft, aheadRight, 0.1f * aheadRight);

    // Facing -z, the listener has +x on the left, so the same position must now favour the other
    // channel.
    ears.SetPose({}, Euler(0, 180, 0));
    engine.RunFrames();
    const auto [turnedLeft, turnedRight] = Loudness(engine, output, {3, 0, 0});
    EXPECT_GT(turnedLeft, 2 * turnedRight);
}

/// Headless, and with a device if the machine has one: a wait lasts as long either way.
TEST(Audio, WithOrWithoutASoundDeviceWaitsForASoundsEndEndOnTime) {
    for (const bool headless : {true, false}) {
        TestEngine engine({.IsHeadless = headless});
        AddTone();
        bool ended = false;
        Spawn<AudioManager>().StartRoutine([&]() -> Routine {
            co_await Audio::Play("Tone");
            co_await Audio::Play("NoSuchSound");
            ended = true;
        });
        // Checked at 0.9 s and at 1.2 s, on both sides of the tone's 1 s. The unknown sound is
        // awaited too: it must log once and let the routine go on.
        engine.RunSeconds(ToneSeconds - 0.1);
        EXPECT_FALSE(ended);
        engine.RunSeconds(0.3);
        EXPECT_TRUE(ended) << headless;
        EXPECT_EQ(Logged("NoSuchSound"), 1);
    }
}

} // namespace
} // namespace kovar
