/*
 * Renders variation 0 of ten registered round sounds and checks the left channel's length,
 * loudness and peak; registration has to come first, because the lookups go by name.
 */
#include "content/match/round_sounds.h"
#include "engine/audio/sound_library.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

TEST(RoundSounds, EveryLineIsHeardWithinItsLengthAndNeverClips) {
    TestEngine engine;
    RegisterRoundSounds();
    for (const char* name : {"c4_click", "c4_plant", "bombpl", "c4_disarm", "c4_explode1", "w_ssg08_clipin",
                             "round_begin", "terwin", "ctwin", "bombdef"}) {
        SCOPED_TRACE(name);
        const std::shared_ptr<const SoundGroup> sound = SoundLibrary::Find(name);
        // An assertion, as the pointer is dereferenced next; one missing name ends the loop for
        // the names after it.
        ASSERT_TRUE(sound);
        const Wave wave = sound->Render(0).Left;
        EXPECT_LE(wave.Seconds(), sound->Seconds + 1e-3f);
        EXPECT_GT(wave.Rms(), 0.01f);
        float peak = 0;
        for (const float sample : wave.Samples) {
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_LE(peak, 1);
    }
}

} // namespace
} // namespace kovar
