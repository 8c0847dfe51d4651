#pragma once

#include "engine/scene/component.h"

namespace kovar {

/// The player's local settings, kept in the preferences. Writing one only stores it: call the matching Apply after.
/// The component applies them all when it starts.
class PlayerSettings final : public Component {
public:
    /// The audio bus of all sound effects.
    static constexpr const char* SOUNDSBUS = "sounds";

    static float Sensitivity();
    static void SetSensitivity(float sensitivity);
    static bool MusicOn();
    static void SetMusicOn(bool on);
    static bool SoundOn();
    static void SetSoundOn(bool on);
    /// In 0..1.
    static float SoundVolume();
    static void SetSoundVolume(float volume);
    static bool FpsLimitEnabled();
    static void SetFpsLimitEnabled(bool enabled);
    /// 0 low, 1 medium, 2 high.
    static int Quality();
    static void SetQuality(int quality);
    static bool ShowLockedCollectionItems();
    static void SetShowLockedCollectionItems(bool show);
    static bool ManualShooting();
    static void SetManualShooting(bool manual);
    static bool ShootingSelectionPopUpDisplayed();
    static void SetShootingSelectionPopUpDisplayed(bool displayed);

    static void ApplySettings();
    /// Music, sound and volume.
    static void ApplyAudioSettings();
    static void ApplyMusicSettings();
    static void ApplySoundSettings();
    static void ApplyVolumeSettings();
    static void ApplyFpsLimitSettings();
    static void ApplyQualitySettings();

private:
    void Start() override { ApplySettings(); }
};

} // namespace kovar
