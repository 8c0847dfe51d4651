#pragma once

#include "engine/core/event.h"
#include "engine/input/key_code.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "ui/framework/gui_screen.h"

#include <cstdint>
#include <string>

namespace kovar {

class AimArea;
class Gui;
class HUDData;
class HUDStatusMessages;
class HudJoystickButton;
class ILocalization;
class MessageBoxScreen;
class SimpleHudButton;
class SimpleHudToggle;
class StickControl;
class WeaponShopButton;
struct WeaponDef;

/// The screen a living player plays with. Each frame it reads its controls, the keys and the mouse and writes the input
/// half of HUDData; it shows and hides controls as the weapons change; and Escape opens the exit box. Hiding it clears
/// what would make the player move, turn or fire.
///
/// On a desktop the mouse aims and its left button fires. A press is held for at least three network ticks, since the
/// first tick of a pull never fires. The cursor is locked while the HUD is in front with no dialog, unless K freed it.
class HUD final : public Component, public Injectable, public IScreen {
public:
    /// Network ticks that one press of the fire button lasts at least.
    static constexpr int MinFireTicks = 3;

    Handle<SimpleHudToggle> _snipeToggle;
    Handle<HudJoystickButton> _grenadeJoystick;
    Handle<SimpleHudButton> _jumpButton;
    Handle<SimpleHudButton> _reloadButton;
    Handle<SimpleHudButton> _fireButton;
    Handle<SimpleHudButton> _switchWeaponButtonEnabled;
    Handle<SimpleHudButton> _switchWeaponButtonDisabled;
    Handle<SimpleHudToggle> _crouchToggle;
    Handle<StickControl> _stickControl;
    float _mobileSensitivity = 0.1f;
    Handle<AimArea> aimArea;
    Handle<SceneObject> _snipingWidget;
    Handle<SceneObject> _crosshairWidget;
    /// Shown only in the player's own buy zone; its key pressed elsewhere tells him why it opens nothing.
    Handle<WeaponShopButton> _buyButton;
    /// The key that frees and captures the cursor again.
    KeyCode CursorKey = KeyCode::K;
    /// "Yes" in the exit box: whoever runs the match leaves it.
    Event<> OnExitConfirmed;

    bool IsInSnipeMode() const { return isInSnipeMode; }
    void SetIsInSnipeMode(bool value);
    bool CanSnipe() const { return canSnipe; }
    bool IsExitDialogOpen() const { return static_cast<bool>(_exitDialog); }
    void CloseExitDialog();
    /// Whether the HUD wants the cursor captured now.
    bool WantsCursorLocked() const;
    /// Whether a HUD is the screen in front, under any overlays and dialogs.
    static bool IsInFront(const Gui& gui);

    void OnScreenEvent(ScreenEvent event) override;
    /// After its controls and before the player's controller, so that a press reaches the player in its own frame.
    int ExecutionOrder() const override { return -100; }

private:
    void Wake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void OnGrenade(const WeaponDef* grenade);
    void OnPrimaryWeapon(const WeaponDef* weapon);
    void OnWeaponId(const std::string& id);
    void OnDisabledSwitchClicked();
    /// The buy button's key pressed away from the player's zone, where there is one to go to.
    void CheckBuyKeyOutsideZone();
    void LogError(const std::string& key);
    bool FireRequest();
    /// Whether the mouse's press that begins now was meant for something else: a screen that has just gone by itself.
    static bool MousePressHeldBack();
    Vec2 AimValue() const;
    void ToggleExitDialog();
    void ApplyCursor();

    Dependency<HUDData> _hudData{this};
    Dependency<ILocalization> _localization{this};
    Dependency<DefList<WeaponDef>> _weaponDefs{this};
    Dependency<Gui> _gui{this};
    /// The kill feed of the HUD's own template, which registers itself as it wakes: found at the start.
    Dependency<HUDStatusMessages> StatusMessagePrinter{this};

    bool isInSnipeMode = false;
    bool canSnipe = false;
    bool _cursorFreed = false;
    bool _bound = false;
    std::int64_t _fireUntilTick = 0;
    /// The left button's press is not the HUD's: it began before the HUD came, or as a screen had just gone by itself.
    /// It fires nothing until it is let go.
    bool _firePressHeldBack = false;
    Handle<MessageBoxScreen> _exitDialog;
};

} // namespace kovar
