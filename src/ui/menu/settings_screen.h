#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class Button;
class Gui;
class ILocalization;
class IPlayerIdProvider;
class Label;
class SliderExtended;
class Toggle;

/// The menu's local settings. Each is stored and applied the moment it changes; the screen keeps none of its own.
class SettingsScreen final : public Component, public Injectable {
public:
    Handle<Button> BackButton;
    Handle<Button> ChangeNameButton;
    Handle<Button> ChooseAvatarButton;
    Handle<Button> ChooseFlagButton;
    Handle<SliderExtended> SensitivitySlider;
    Handle<Label> Version;
    Handle<Label> PlayerId;
    Handle<Toggle> LowQuality;
    Handle<Toggle> MediumQuality;
    Handle<Toggle> HighQuality;
    Handle<Toggle> _60Fps;
    Handle<Toggle> _30fps;
    Handle<Toggle> AutoShooting;
    Handle<Toggle> ControlledShooting;
    Handle<Toggle> _toggleMusicOn;
    Handle<Toggle> _toggleSoundOn;

    /// The popup that this screen opened last; null once it is closed.
    Handle<SceneObject> DialogWindow;

    void OnExitClick();
    void OnClickChangeName();
    void OnClickChangeAvatar();
    void OnClickChangeFlag();
    void UpdateSensitivity(float value);

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void RefreshSound();
    void RefreshMusic();
    void RefreshFpsLimit();
    void RefreshShooting();
    void RefreshQuality();

    Dependency<IPlayerIdProvider> _playerIds{this};
    Dependency<ILocalization> _localization{this};
    Dependency<Gui> _gui{this};
};

} // namespace kovar
