/*
 * Ties the widgets of the settings screen to PlayerSettings. A change handler writes the new value
 * first; for toggles, a Refresh method then reads the stored value back and sets the widgets from
 * it, so what is shown follows what is stored. Popups opened from here are remembered in
 * DialogWindow, which lets Update close the popup on Escape before it leaves the screen.
 */
#include "ui/menu/settings_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "engine/canvas/toggle.h"
#include "engine/input/input.h"
#include "foundation/config/build_version_helper.h"
#include "foundation/localization/localization.h"
#include "foundation/settings/player_settings.h"
#include "metaclient/backend/player_id_provider.h"
#include "ui/framework/gui.h"
#include "ui/framework/widgets/slider_extended.h"
#include "ui/menu/profile_popups.h"

namespace kovar {
namespace {

/// Runs `handler` each time the toggle turns on.
template <class Handler>
void WhenOn(SettingsScreen& screen, const Handle<Toggle>& toggle, Handler handler) {
    // Choices such as the quality levels have a toggle for each value. When the player moves from
    // one to another, only the toggle that turns on may write the setting; the one that turns off
    // is ignored here.
    if (toggle) {
        toggle->ValueChanged.Subscribe(&screen, [handler](bool on) {
            if (on) {
                handler();
            }
        });
    }
}

void Show(const Handle<Toggle>& toggle, bool on) {
    if (toggle) {
        toggle->SetOn(on);
    }
}

} // namespace

void SettingsScreen::Start() {
    if (SensitivitySlider) {
        SensitivitySlider->SetLabel(_localization->Get("Sensitivity"));
        // The stored value goes in before the subscription below, so showing it does not run
        // UpdateSensitivity.
        SensitivitySlider->SetValueWithoutNotification(PlayerSettings::Sensitivity());
        SensitivitySlider->OnValueChanged.Subscribe(this, &SettingsScreen::UpdateSensitivity);
    }
    const auto wire = [this](const Handle<Button>& button, void (SettingsScreen::*handler)()) {
        if (button) {
            button->Clicked.Subscribe(this, handler);
        }
    };
    wire(BackButton, &SettingsScreen::OnExitClick);
    wire(ChangeNameButton, &SettingsScreen::OnClickChangeName);
    wire(ChooseAvatarButton, &SettingsScreen::OnClickChangeAvatar);
    wire(ChooseFlagButton, &SettingsScreen::OnClickChangeFlag);

    // Builds a handler that remembers its level. The levels 0, 1 and 2 passed below must match the
    // ones that RefreshQuality compares with, so a new level has to be added in both places.
    const auto quality = [this](int level) {
        return [this, level] {
            PlayerSettings::SetQuality(level);
            RefreshQuality();
        };
    };
    WhenOn(*this, LowQuality, quality(0));
    WhenOn(*this, MediumQuality, quality(1));
    WhenOn(*this, HighQuality, quality(2));
    // The limit is stored as one flag for two toggles: true stands for the 30 fps toggle and false
    // for the 60 fps one.
    const auto fps = [this](bool limited) {
        return [this, limited] {
            PlayerSettings::SetFpsLimitEnabled(limited);
            RefreshFpsLimit();
        };
    };
    WhenOn(*this, _30fps, fps(true));
    WhenOn(*this, _60Fps, fps(false));
    const auto shooting = [this](bool manual) {
        return [this, manual] {
            PlayerSettings::SetManualShooting(manual);
            RefreshShooting();
        };
    };
    WhenOn(*this, AutoShooting, shooting(false));
    WhenOn(*this, ControlledShooting, shooting(true));
    // Sound and music have a single toggle each, so turning off matters as much as turning on, and
    // they subscribe directly instead of through WhenOn.
    if (_toggleSoundOn) {
        _toggleSoundOn->ValueChanged.Subscribe(this, [this](bool on) {
            PlayerSettings::SetSoundOn(on);
            RefreshSound();
        });
    }
    if (_toggleMusicOn) {
        _toggleMusicOn->ValueChanged.Subscribe(this, [this](bool on) {
            PlayerSettings::SetMusicOn(on);
            RefreshMusic();
        });
    }

    // Brings the toggles in line with the stored settings when the screen starts, and applies
    // those that have an Apply call.
    RefreshSound();
    RefreshMusic();
    RefreshFpsLimit();
    RefreshShooting();
    RefreshQuality();
    // Sensitivity has no Refresh method, so its stored value is passed once more through the
    // setter that the slider uses.
    PlayerSettings::SetSensitivity(PlayerSettings::Sensitivity());

    if (Version) {
        Version->Text = _localization->Format("Version", BuildVersionHelper::GetBuildVersion());
    }
    if (PlayerId) {
        // A profile that no backend has seen has no id yet.
        const Guid id = _playerIds ? _playerIds->PlayerId() : Guid();
        PlayerId->Text = _localization->Format("PlayerId", id.ToString());
        // The label is hidden rather than left with an empty id. The same happens when there is no
        // id provider, since the id is then a default Guid.
        PlayerId->Object().SetActive(!id.IsEmpty());
    }
}

void SettingsScreen::OnEnable() {
    if (SensitivitySlider) {
        SensitivitySlider->ForceDelayedUpdate();
    }
}

void SettingsScreen::Update() {
    if (!Input::WentDown(KeyCode::Escape)) {
        return;
    }
    // The key belongs to a dialog that some other screen put in front.
    if (!DialogWindow && _gui->AnyVisibleDialog()) {
        // Returns before the key is consumed, so the press is left for that dialog.
        return;
    }
    Input::Consume(KeyCode::Escape);
    // With a popup of this screen open, Escape closes just the popup and the settings stay.
    // DialogWindow is then cleared, so the next press takes the other branch and goes back.
    if (DialogWindow) {
        _gui->Close(DialogWindow);
        DialogWindow = nullptr;
    } else {
        _gui->GoBack();
    }
}

void SettingsScreen::OnExitClick() {
    _gui->GoBack();
}

void SettingsScreen::OnClickChangeName() {
    const Handle<ChangeNamePopup> popup = _gui->Show<ChangeNamePopup>(GuiScreenType::Dialog, false);
    // Keeps the popup's scene object for Update to close. If no popup came back, the field becomes
    // null and Escape acts as if this screen had opened none. The avatar and flag handlers below
    // do the same.
    DialogWindow = popup ? &popup->Object() : nullptr;
}

void SettingsScreen::OnClickChangeAvatar() {
    const Handle<AvatarSelectionPopup> popup = _gui->Show<AvatarSelectionPopup>(GuiScreenType::Dialog, false);
    DialogWindow = popup ? &popup->Object() : nullptr;
}

void SettingsScreen::OnClickChangeFlag() {
    const Handle<FlagSelectionPopup> popup = _gui->Show<FlagSelectionPopup>(GuiScreenType::Dialog, false);
    DialogWindow = popup ? &popup->Object() : nullptr;
}

// Nothing is refreshed here: the slider that reported the value already shows it.
void SettingsScreen::UpdateSensitivity(float value) {
    PlayerSettings::SetSensitivity(value);
}

// Expects the new value to be stored already, because both the applying and the toggle work from
// PlayerSettings. The music, frame rate and quality versions rely on the same order.
void SettingsScreen::RefreshSound() {
    PlayerSettings::ApplySoundSettings();
    Show(_toggleSoundOn, PlayerSettings::SoundOn());
}

void SettingsScreen::RefreshMusic() {
    PlayerSettings::ApplyMusicSettings();
    Show(_toggleMusicOn, PlayerSettings::MusicOn());
}

void SettingsScreen::RefreshFpsLimit() {
    PlayerSettings::ApplyFpsLimitSettings();
    // Both toggles come from the one flag, so they are set to opposite states.
    Show(_30fps, PlayerSettings::FpsLimitEnabled());
    Show(_60Fps, !PlayerSettings::FpsLimitEnabled());
}

// Unlike the other Refresh methods, this one applies nothing; it only shows which shooting mode is
// stored.
void SettingsScreen::RefreshShooting() {
    Show(AutoShooting, !PlayerSettings::ManualShooting());
    Show(ControlledShooting, PlayerSettings::ManualShooting());
}

void SettingsScreen::RefreshQuality() {
    PlayerSettings::ApplyQualitySettings();
    // Level 1 turns on the medium toggle and turns off the other two. A stored level outside 0 to
    // 2 would leave all three off.
    const int level = PlayerSettings::Quality();
    Show(LowQuality, level == 0);
    Show(MediumQuality, level == 1);
    Show(HighQuality, level == 2);
}

} // namespace kovar
