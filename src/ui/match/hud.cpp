/*
 * Collects input from the touch controls, the keyboard and the mouse in each update and writes it
 * to the HUD data, which in turn calls back when the grenade or weapon changes. The cursor lock is
 * settled first, because aiming, firing and sniping with the mouse depend on it. Disabling the HUD
 * resets most of the input it wrote, so that a held control does not go on acting behind another
 * screen. The exit dialog is also run from here, and its confirmation is passed on as an event.
 */
#include "ui/match/hud.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "engine/scene/platform.h"
#include "engine/scene/time.h"
#include "foundation/localization/localization.h"
#include "foundation/settings/player_settings.h"
#include "match/gameplay/round/shopping_zone.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/gui.h"
#include "ui/framework/widgets/ui_utils.h"
#include "ui/match/aim_area.h"
#include "ui/match/hud_controls.h"
#include "ui/match/hud_data.h"
#include "ui/match/hud_status_messages.h"
#include "ui/match/log_panel.h"
#include "ui/match/score_screen.h"
#include "ui/match/stick_control.h"
#include "ui/match/weapon_shop_screen.h"

namespace kovar {
namespace {

bool IsMobile() {
    return Platform::Current().IsMobile;
}

/// Network ticks, or off the network the same rate by the clock.
std::int64_t CurrentTick() {
    const net::Network& network = net::Network::Current();
    if (network.IsRunning()) {
        return network.ServerFrame();
    }
    // At 2.5 s on the clock this gives tick 75; the fraction is dropped.
    return static_cast<std::int64_t>(Time::Now() * 30.0f);
}

} // namespace

// The sniping widget and the crosshair take turns: one is shown exactly when the other is hidden.
void HUD::SetIsInSnipeMode(bool value) {
    SetShown(_snipingWidget, value);
    SetShown(_crosshairWidget, !value);
    isInSnipeMode = value;
}

void HUD::Wake() {
    // Filled here, not at the first start, so that a HUD hidden before it ever ran has them.
    BuildUp();
}

void HUD::Start() {
    BuildUp();
    if (_hudData) {
        HUDData& data = *_hudData;
        data.Grenade.Bind(this, &HUD::OnGrenade);
        data.PrimaryWeapon.Bind(this, &HUD::OnPrimaryWeapon);
        data.CurrentWeaponId.Bind(this, &HUD::OnWeaponId);
        // Tells OnDestroy that there is something to unbind; a HUD destroyed before its start
        // never gets here.
        _bound = true;
    }
    if (_switchWeaponButtonDisabled) {
        if (const Handle<Button> button = _switchWeaponButtonDisabled->GetComponent<Button>()) {
            button->Clicked.Subscribe(this, &HUD::OnDisabledSwitchClicked);
        }
    }
}

void HUD::OnDestroy() {
    if (_bound && _hudData) {
        _hudData->Grenade.Unbind(this);
        _hudData->PrimaryWeapon.Unbind(this);
        _hudData->CurrentWeaponId.Unbind(this);
    }
    CloseExitDialog();
    if (!IsMobile()) {
        Input::SetCursorLocked(false);
    }
}

void HUD::OnEnable() {
    if (_hudData) {
        _hudData->HudShown = true;
    }
    // Read at each enabling, so a change made in the settings takes effect when the HUD comes
    // back.
    SetShown(_fireButton, PlayerSettings::ManualShooting());
    // A button already down when the HUD appears, for example from the click that closed a menu,
    // must not fire; it counts again after a release.
    _firePressHeldBack = Input::IsHeld(KeyCode::MouseLeft);
}

void HUD::OnDisable() {
    if (_hudData) {
        HUDData& data = *_hudData;
        data.HudShown = false;
        data.Aim = {};
        data.Crouch = false;
        data.Horizontal = 0;
        data.Vertical = 0;
        data.Jump = false;
        data.SwitchWeapon = false;
        data.GrenadeTargeting = false;
        data.Fire = false;
        data.IsSniping = false;
    }
    if (_crouchToggle) {
        // Update copies the toggle into the data, so clearing the data alone would bring the
        // crouch back with the next enabled frame.
        _crouchToggle->SetIsOn(false);
    }
    SetIsInSnipeMode(false);
    // Ends the minimum fire time as well; otherwise a HUD that returns quickly could go on with
    // the old shot.
    _fireUntilTick = 0;
    if (!IsMobile()) {
        Input::SetCursorLocked(false);
    }
}

void HUD::OnScreenEvent(ScreenEvent event) {
    if (event == ScreenEvent::Close) {
        CloseExitDialog();
    }
}

void HUD::OnGrenade(const WeaponDef* grenade) {
    SetShown(_grenadeJoystick, grenade != nullptr);
}

void HUD::OnPrimaryWeapon(const WeaponDef* weapon) {
    SetShown(_switchWeaponButtonEnabled, weapon != nullptr);
    SetShown(_switchWeaponButtonDisabled, weapon == nullptr);
}

void HUD::OnWeaponId(const std::string& id) {
    if (_snipeToggle) {
        // A weapon change ends sniping: the next update reads the toggle as off and brings the
        // crosshair back.
        _snipeToggle->SetIsOn(false);
    }
    if (id.empty() || !_weaponDefs) {
        return;
    }
    for (const WeaponDef& weapon : *_weaponDefs) {
        if (weapon.Id == id) {
            canSnipe = weapon.SpecialMechanic == SpecialMechanics::Sniping;
            break;
        }
    }
    SetShown(_snipeToggle, canSnipe);
}

void HUD::OnDisabledSwitchClicked() {
    LogError("NoPrimaryWeapon");
}

void HUD::CheckBuyKeyOutsideZone() {
    // The message needs a fresh key press outside a zone, with no dialog in front. In scenes
    // without a shopping zone the key stays silent, as there is no zone to send the player to.
    if (!_buyButton || !_hudData || _hudData->InShoppingZone.Value() || !Input::WentDown(_buyButton->hotKey) ||
        _exitDialog || (_gui && _gui->AnyVisibleDialog()) || !ShoppingZone::AnyInScenes()) {
        return;
    }
    LogError("NotInShoppingZone");
}

void HUD::LogError(const std::string& key) {
    const std::string text = _localization ? _localization->Get(key) : key;
    if (StatusMessagePrinter && StatusMessagePrinter->Panel()) {
        StatusMessagePrinter->Panel()->LogMessage(text, LogRecord::ColorOption::error);
    } else {
        Console::Info("{}", text);
    }
}

bool HUD::MousePressHeldBack() {
    return Canvas::HoldsBackPress(Input::MousePosition());
}

bool HUD::FireRequest() {
    if (!Input::IsHeld(KeyCode::MouseLeft)) {
        // The mark belongs to one press: it is decided on the frame when the button goes down and
        // lasts until the release. A press that began where the canvas holds it back therefore
        // does not start firing when the pointer slides away.
        _firePressHeldBack = false;
    } else if (Input::WentDown(KeyCode::MouseLeft) && !_firePressHeldBack) {
        _firePressHeldBack = MousePressHeldBack();
    }
    const bool held =
        (_fireButton && _fireButton->Object().IsActive() && _fireButton->Pressed()) ||
        (!IsMobile() && Input::IsHeld(KeyCode::MouseLeft) && Input::IsCursorLocked() && !_firePressHeldBack);
    const std::int64_t tick = CurrentTick();
    // Stretches a short tap so that it lasts for several ticks. If MinFireTicks were 3, a tap at
    // tick 100 would set the end to 103 and request fire for ticks 100, 101 and 102. A button
    // still held at 103 starts the next stretch.
    if (held && _fireUntilTick <= tick) {
        _fireUntilTick = tick + MinFireTicks;
    }
    return held || tick < _fireUntilTick;
}

Vec2 HUD::AimValue() const {
    const float sensitivity = PlayerSettings::Sensitivity();
    if (!IsMobile()) {
        // With a free cursor the mouse moves the pointer, so it must not turn the view.
        if (!Input::IsCursorLocked()) {
            return {};
        }
        const Vec2 mouse = Input::MouseAxes();
        return {2 * mouse.x * sensitivity, mouse.y};
    }
    return aimArea ? aimArea->MoveDelta() * _mobileSensitivity * sensitivity : Vec2();
}

bool HUD::IsInFront(const Gui& gui) {
    return ScreenClass::Of<HUD>().IsExactly(gui.TopScreen().Get());
}

bool HUD::WantsCursorLocked() const {
    // The scoreboard lies over the HUD, and its button beside the HUD's closes it with a click.
    return !IsMobile() && !_cursorFreed && !_exitDialog && _gui && !_gui->AnyVisibleDialog() &&
           _gui->TopScreen().Get() == this && !_gui->IsScreenActive<ScoreScreen>();
}

void HUD::ApplyCursor() {
    if (IsMobile()) {
        return;
    }
    if (Input::WentDown(CursorKey)) {
        _cursorFreed = !_cursorFreed;
    }
    // The wanted state is worked out afresh each frame, so closing a dialog or the scoreboard
    // locks the cursor again without either having to restore it. A press of CursorKey stays in
    // force until the next one.
    const bool lock = WantsCursorLocked();
    if (Input::IsCursorLocked() != lock) {
        Input::SetCursorLocked(lock);
    }
}

void HUD::Update() {
    if (!_hudData) {
        return;
    }
    HUDData& data = *_hudData;
    ApplyCursor();
    const bool jump = (_jumpButton && _jumpButton->Pressed()) || Input::IsHeld(KeyCode::Space);
    // A jump ends the crouch before the toggle is read below, so the same frame reports the jump
    // without the crouch.
    if (jump && _crouchToggle && _crouchToggle->IsOn()) {
        _crouchToggle->SetIsOn(false);
    }
    // The right button works the scope only while the cursor is locked; with a free cursor it is
    // an ordinary click.
    if (!IsMobile() && canSnipe && _snipeToggle && Input::IsCursorLocked() && Input::WentDown(KeyCode::MouseRight) &&
        !MousePressHeldBack()) {
        _snipeToggle->SetIsOn(!_snipeToggle->IsOn());
    }
    // An active stick wins even when it rests at zero; the keyboard counts only where the stick is
    // missing or inactive.
    const Vec2 move =
        _stickControl && _stickControl->Object().IsActive() ? _stickControl->ControlValue : Input::KeyboardAxes();
    data.Vertical = move.y;
    data.Horizontal = move.x;
    data.Jump = jump || (aimArea && aimArea->DoubleClick());
    data.Aim = AimValue();
    data.Fire = FireRequest();
    data.Crouch = _crouchToggle && _crouchToggle->IsOn();
    data.Reload = _reloadButton && _reloadButton->Pressed();
    data.SwitchWeapon = _switchWeaponButtonEnabled && _switchWeaponButtonEnabled->Object().IsActive() &&
                        _switchWeaponButtonEnabled->Pressed();
    if (_grenadeJoystick) {
        HudJoystickButton& grenade = *_grenadeJoystick;
        data.GrenadeTargeting = grenade.IsCapturing() && !grenade.IsInCancelZone() && grenade.Object().IsActive();
        // Written only while the joystick is captured, so after the release the altitude keeps the
        // last aimed value for the throw.
        if (grenade.IsCapturing()) {
            data.GrenadeAltitude = grenade.Value();
        }
        data.ThrowGrenade = grenade.ActionStacked;
    }
    const bool snipe = _snipeToggle && _snipeToggle->IsOn();
    data.IsSniping = snipe;
    SetIsInSnipeMode(snipe);
    CheckBuyKeyOutsideZone();
    if (Input::WentDown(KeyCode::Escape)) {
        ToggleExitDialog();
    }
}

void HUD::ToggleExitDialog() {
    if (_exitDialog) {
        CloseExitDialog();
        return;
    }
    // With another dialog in front, Escape opens nothing here, so two dialogs do not pile up.
    if (!_gui || _gui->AnyVisibleDialog()) {
        return;
    }
    _exitDialog = _gui->Show<MessageBoxScreen>(GuiScreenType::Overlay);
    if (!_exitDialog) {
        return;
    }
    const auto text = [this](std::string_view key) {
        return _localization ? _localization->Get(key) : std::string(key);
    };
    _exitDialog->Setup(
        text("ExitCaption"), text("ExitDescription"), text("No"), [this] { CloseExitDialog(); },
        MessageBoxButtonOptions::Green, text("Yes"),
        [this] {
            // The dialog goes before the event is raised, because the subscriber may leave the
            // match and take this HUD with it.
            CloseExitDialog();
            OnExitConfirmed.Raise();
        },
        MessageBoxButtonOptions::Red, nullptr, false);
}

void HUD::CloseExitDialog() {
    if (_exitDialog) {
        const Handle<MessageBoxScreen> dialog = _exitDialog;
        // Cleared before the call, so if closing the dialog leads back here, the second call finds
        // null and does nothing. For the same reason the HUD's close event and OnDestroy can both
        // call this.
        _exitDialog = nullptr;
        dialog->Close();
    }
}

} // namespace kovar
