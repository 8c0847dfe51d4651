/*
 * Reads and writes the player's options in Preferences under fixed keys, with a default for a
 * value not yet stored, and hands some of them to the audio, the frame rate and the quality level.
 * The getters read Preferences on each call, so the Apply methods see the latest write.
 * Sensitivity, locked items, manual shooting and the pop-up have no Apply method: code that
 * depends on them has to read the getter.
 */
#include "foundation/settings/player_settings.h"

#include "engine/audio/audio.h"
#include "engine/io/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"

#include <algorithm>

namespace kovar {
namespace {

constexpr int LimitedFrameRate = 30;
constexpr int FullFrameRate = 60;
constexpr int MediumQuality = 1;

// A bool stored as an integer, with its key and default. Only exactly 1 reads as true, so a stored
// 2 would be false.
struct Flag {
    std::string_view Key;
    bool Default;

    bool Get() const { return Preferences::GetInt(Key, Default ? 1 : 0) == 1; }
    void Set(bool value) const { Preferences::SetInt(Key, value ? 1 : 0); }
};

// These keys find what players have already stored. Changing one makes its setting fall back to
// the default.
constexpr std::string_view SensitivityKey = "Sensitivity";
constexpr std::string_view VolumeKey = "Volume";
constexpr std::string_view QualityKey = "Quality";
constexpr Flag MusicFlag{"Music", true};
constexpr Flag SoundFlag{"Sound", true};
constexpr Flag FpsLimitFlag{"FpsLimitEnabled", false};
constexpr Flag ShowLockedFlag{"CollectionShowLocked", true};
constexpr Flag ManualShootingFlag{"ManualShooting", false};
constexpr Flag ShootingPopUpFlag{"ShootingSelectionPopUp", false};

} // namespace

float PlayerSettings::Sensitivity() {
    return Preferences::GetFloat(SensitivityKey, 1);
}

void PlayerSettings::SetSensitivity(float sensitivity) {
    // Stored as given, without the limits that the volume has.
    Preferences::SetFloat(SensitivityKey, sensitivity);
}

bool PlayerSettings::MusicOn() {
    return MusicFlag.Get();
}

void PlayerSettings::SetMusicOn(bool on) {
    MusicFlag.Set(on);
}

bool PlayerSettings::SoundOn() {
    return SoundFlag.Get();
}

void PlayerSettings::SetSoundOn(bool on) {
    SoundFlag.Set(on);
}

float PlayerSettings::SoundVolume() {
    return Preferences::GetFloat(VolumeKey, 1);
}

void PlayerSettings::SetSoundVolume(float volume) {
    // A volume of 1.4 is stored as 1. SoundVolume does not clamp, so its range rests on this
    // write.
    Preferences::SetFloat(VolumeKey, std::clamp(volume, 0.0f, 1.0f));
}

bool PlayerSettings::FpsLimitEnabled() {
    return FpsLimitFlag.Get();
}

void PlayerSettings::SetFpsLimitEnabled(bool enabled) {
    FpsLimitFlag.Set(enabled);
}

int PlayerSettings::Quality() {
    return Preferences::GetInt(QualityKey, MediumQuality);
}

void PlayerSettings::SetQuality(int quality) {
    // The level is not checked here or in ApplyQualitySettings, so the caller must pass a valid
    // one.
    Preferences::SetInt(QualityKey, quality);
}

bool PlayerSettings::ShowLockedCollectionItems() {
    return ShowLockedFlag.Get();
}

void PlayerSettings::SetShowLockedCollectionItems(bool show) {
    ShowLockedFlag.Set(show);
}

bool PlayerSettings::ManualShooting() {
    return ManualShootingFlag.Get();
}

void PlayerSettings::SetManualShooting(bool manual) {
    ManualShootingFlag.Set(manual);
}

bool PlayerSettings::ShootingSelectionPopUpDisplayed() {
    return ShootingPopUpFlag.Get();
}

void PlayerSettings::SetShootingSelectionPopUpDisplayed(bool displayed) {
    ShootingPopUpFlag.Set(displayed);
}

void PlayerSettings::ApplySettings() {
    ApplyAudioSettings();
    ApplyFpsLimitSettings();
    ApplyQualitySettings();
}

void PlayerSettings::ApplyAudioSettings() {
    ApplyMusicSettings();
    ApplySoundSettings();
    ApplyVolumeSettings();
}

void PlayerSettings::ApplyMusicSettings() {
    // The setting says on while the audio call takes muted, hence the negation here and for the
    // sounds.
    Audio::SetPlaylistsMuted(!MusicOn());
}

void PlayerSettings::ApplySoundSettings() {
    Audio::SetBusMuted(SOUNDSBUS, !SoundOn());
}

void PlayerSettings::ApplyVolumeSettings() {
    // Volume and mute are set separately, so turning the sound off leaves the stored volume as it
    // was.
    Audio::SetBusVolume(SOUNDSBUS, SoundVolume());
}

void PlayerSettings::ApplyFpsLimitSettings() {
    // Turning the limit off does not remove the cap: the target is then 60 instead of 30.
    Engine::Current().TargetFrameRate = FpsLimitEnabled() ? LimitedFrameRate : FullFrameRate;
}

void PlayerSettings::ApplyQualitySettings() {
    Screen::SetQualityLevel(Quality());
}

} // namespace kovar
