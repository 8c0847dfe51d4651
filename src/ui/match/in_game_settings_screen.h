#pragma once

// The settings that a player changes without leaving the match: aim sensitivity, sound volume, automatic or controlled
// shooting (stored, and sent to the server as SetPlayerShootingMode), a switch to the other team where the limits
// allow it, and leaving the match after a confirmation. Each setting applies the moment it changes.
//
// InGameSettingsButton opens it over whatever screen is up, by a click or by its key (M); closing it shows the HUD to a
// living player and the team choice to a client without one.

#include "engine/canvas/pointer.h"
#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

#include <string>

namespace kovar {

class Button;
class ExitToMenuProcessor;
class GameModeBombDefuseController;
class GenericMessageBoxScreen;
class IGui;
class ILocalization;
class IUserAnalytics;
class Label;
class NotificationLabel;
class SliderExtended;
class Toggle;

class InGameSettingsButton final : public Component, public Injectable, public IPointerClickHandler {
public:
    KeyCode hotKey = KeyCode::M;

    /// Hides the scoreboard, the team choice, the buy menu and the HUD, and shows the settings in the Overlay layer.
    void ShowScreen();
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Wake() override { BuildUp(); }
    void Update() override;

    Dependency<IGui> GUI{this};
};

class InGameSettingsScreen final : public Component, public Injectable {
public:
    Handle<Label> windowLabel;
    Handle<SliderExtended> sensitivitySlider;
    Handle<SliderExtended> volumeSlider;
    Handle<Toggle> autoShooting;
    Handle<Toggle> controlledShooting;
    Handle<Button> buttonClose;
    Handle<Button> buttonOK;
    Handle<Button> buttonLeave;
    Handle<Button> buttonSwitchTeamEnabled;
    Handle<Button> buttonSwitchTeamDisabled;
    Handle<NotificationLabel> notificationLabel;
    std::string warningFullTeamKey = "SwitchTeamWarningTeamIsFull";
    std::string warningNotSelectedKey = "SwitchTeamWarningNotSelected";
    std::string warningLimitedKey = "SwitchTeamWarningLimited";

    // Copies of the team balance, refreshed every frame, for watching in a debugger.
    int usersCountTotal = 0;
    int usersCountCT = 0;
    int usersCountT = 0;
    bool limitJoinCT = false;
    bool limitJoinT = false;
    bool MinTotalPlayersReached = false;
    bool CTGreaterThanT = false;
    bool TGreaterThanCT = false;

    bool LimitSwitch() const { return limitSwitch; }
    /// The open leave confirmation, or null.
    Handle<GenericMessageBoxScreen> ExitDialog() const { return _exitDialog; }

    void OnClickClose();
    void OnClickApply() { OnClickClose(); }
    void OnClickLeave();
    void OnClickSwitchTeamEnabled();
    void OnClickSwitchTeamDisabled();
    void UpdateSensitivity(float value);
    void UpdateVolume(float value);
    void UpdateAutoshooting(bool isAutoShooting);
    void UpdateSwitchButton();

private:
    void Wake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void RefreshInspection();
    std::string Text(const std::string& key) const;

    Dependency<GameModeBombDefuseController> gameController{this};
    Dependency<IGui> GUI{this};
    Dependency<ExitToMenuProcessor> exitToMenuProcessor{this};
    Dependency<ILocalization> localization{this};
    Dependency<IUserAnalytics> userAnalytics{this};

    Handle<GenericMessageBoxScreen> _exitDialog;
    bool limitSwitch = true;
};

} // namespace kovar
