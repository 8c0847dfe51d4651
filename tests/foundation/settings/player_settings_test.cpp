#include "engine/audio/audio.h"
#include "engine/io/preferences.h"
#include "engine/render/screen.h"
#include "foundation/settings/player_settings.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(PlayerSettings, AreAppliedWhenTheComponentStarts) {
    TestEngine engine;
    PlayerSettings::SetFpsLimitEnabled(true);
    PlayerSettings::SetQuality(2);
    PlayerSettings::SetSoundVolume(-0.2f);
    Preferences::SetInt("Sound", 2); // only 1 is true

    Spawn<PlayerSettings>();
    engine.RunFrames();

    EXPECT_EQ(engine.TargetFrameRate, 30);
    EXPECT_EQ(Screen::QualityLevel(), 2);
    EXPECT_EQ(Preferences::GetFloat("Volume", 1), 0);
    EXPECT_EQ(Audio::BusVolume("sounds"), 0);
    EXPECT_TRUE(Audio::IsBusMuted("sounds"));
}

} // namespace
} // namespace kovar
