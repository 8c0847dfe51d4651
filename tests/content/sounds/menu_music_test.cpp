#include "content/sounds/menu_music.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/playlist_controller.h"
#include "engine/audio/sound_library.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace kovar {
namespace {

std::shared_ptr<const SoundGroup> MenuTrack() {
    const std::vector<std::string> tracks = SoundLibrary::FindPlaylist("menu");
    return tracks.size() == 1 ? SoundLibrary::Find(tracks[0]) : nullptr;
}

/// The largest step between neighbouring samples, and the step from the last sample back to the first.
std::pair<float, float> Steps(const Wave& wave) {
    float largest = 0;
    for (size_t i = 1; i < wave.Samples.size(); ++i) {
        largest = std::max(largest, std::abs(wave.Samples[i] - wave.Samples[i - 1]));
    }
    return {largest, std::abs(wave.Samples.front() - wave.Samples.back())};
}

/// The loudness of the next quarter second. The device takes a change from its next period and ramps to it, which
/// the first 50 ms cover.
float Heard(AudioManager& output) {
    output.Record(0.05f);
    return output.Record(0.25f).Left.Rms();
}

Wave Slice(const Wave& wave, float from, float seconds) {
    Wave slice(seconds);
    const auto first = static_cast<size_t>(from * SampleRate);
    std::copy_n(wave.Samples.begin() + static_cast<std::ptrdiff_t>(first), slice.Samples.size(), slice.Samples.begin());
    return slice;
}

// The loop is a lone track, as long as its group says, under full scale, and joins its end to its start without a
// step or a change in level.
TEST(MenuMusic, TheLoopIsSeamlessAndNeverClips) {
    TestEngine engine;
    RegisterMenuMusic();
    const std::shared_ptr<const SoundGroup> track = MenuTrack();
    ASSERT_TRUE(track);
    EXPECT_EQ(track->Bus, MusicBus);
    const SoundChannels made = track->Render(0);
    for (const Wave* channel : {&made.Left, &made.Right}) {
        ASSERT_EQ(channel->Samples.size(), Wave(track->Seconds).Samples.size());
        EXPECT_GT(track->Seconds, 30);
        EXPECT_LT(channel->Peak() * track->Volume, 0.5f);
        EXPECT_GT(channel->Rms(), 0.03f);
        const auto [largest, seam] = Steps(*channel);
        EXPECT_LE(seam, std::max(largest * 0.5f, 1e-3f));
        // Each side of the seam is as loud as the same place in the middle, where the progression also comes round.
        const float half = track->Seconds / 2;
        for (const float at : {-0.5f, 0.0f}) {
            const float seamSide = Slice(*channel, at < 0 ? track->Seconds + at : at, 0.5f).Rms();
            const float middle = Slice(*channel, half + at, 0.5f).Rms();
            EXPECT_NEAR(seamSide / middle, 1, 0.25f) << at;
        }
    }
}

// The menu starts it, the music switch silences it at once, and a match's start ends it; a headless process never
// makes its samples.
TEST(MenuMusic, PlaysOnlyWithASoundDeviceAndObeysTheSwitch) {
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless);
        TestEngine engine({.IsHeadless = headless});
        RegisterMenuMusic();
        // Counts the renders of the real track.
        auto made = std::make_shared<std::atomic<int>>(0);
        SoundGroup counted = *MenuTrack();
        counted.Make = [made, make = counted.Make](Random& random) {
            ++*made;
            return make(random);
        };
        SoundLibrary::Add(std::move(counted));
        auto& output = Spawn<AudioManager>([](AudioManager& manager) { manager.Loopback = true; });
        Spawn<PlaylistController>();
        Audio::StartPlaylist("menu");
        ASSERT_TRUE(engine.RunInRealTimeUntil([&] { return !output.IsPreparing(); }));
        engine.RunFrames();
        EXPECT_EQ(Audio::CurrentPlaylist(), "menu");
        if (headless) {
            EXPECT_FALSE(output.HasOutput());
            EXPECT_EQ(*made, 0);
            continue;
        }
        ASSERT_TRUE(output.HasOutput());
        EXPECT_EQ(*made, 1);
        engine.RunSeconds(1.5);
        EXPECT_GT(Heard(output), 0.01f);

        Audio::SetPlaylistsMuted(true);
        engine.RunFrames();
        EXPECT_LT(Heard(output), 1e-4f);
        Audio::SetPlaylistsMuted(false);
        engine.RunFrames();
        EXPECT_GT(Heard(output), 0.01f);

        Audio::StopAllPlaylists();
        engine.RunSeconds(1.5);
        EXPECT_LT(Heard(output), 1e-4f);
    }
}

} // namespace
} // namespace kovar
