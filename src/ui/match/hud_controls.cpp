/*
 * Turns touches, polled keys and mouse travel into state that others read back: held, switched on,
 * or deflected with a latched throw. The held controls keep touch and key in separate flags, so
 * Pressed() stays true until both have let go. The grenade control judges a release by the state
 * just before it, which fixes the order of steps in its methods. The two cursor components write
 * straight to Input.
 */
#include "ui/match/hud_controls.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/fixed_joystick.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "ui/framework/tween_wrappers.h"

namespace kovar {

// SimpleHudButton

void SimpleHudButton::SetInteractable(bool value) {
    interactable = value;
    if (icon) {
        icon->Tint = value ? enabledColor : disabledColor;
    }
}

void SimpleHudButton::OnPointerDown(const PointerEvent& /*event*/) {
    if (interactable) {
        _touch = true;
    }
}

void SimpleHudButton::OnPointerUp(const PointerEvent& /*event*/) {
    _touch = false;
}

void SimpleHudButton::Update() {
    if (interactable) {
        _key = _keyCode != KeyCode::None && Input::IsHeld(_keyCode);
    }
}

// Pressed() reads stored flags, so a hold cut short by hiding the button would otherwise go on
// counting as pressed.
void SimpleHudButton::OnDisable() {
    _touch = false;
    _key = false;
}

// SimpleHudToggle

void SimpleHudToggle::SetIsOn(bool value) {
    isOn = value;
    ShowImages();
    // Raised last, so that a listener who asks IsOn() already gets the new state.
    onSwitch.Raise(value);
}

void SimpleHudToggle::ShowImages() {
    if (_switchedOnImage) {
        _switchedOnImage->SetActive(isOn);
    }
    if (_switchedOffImage) {
        _switchedOffImage->SetActive(!isOn);
    }
}

void SimpleHudToggle::OnPointerDown(const PointerEvent& /*event*/) {
    SetIsOn(!isOn);
}

void SimpleHudToggle::Update() {
    // Asks for the moment of the press; a test for a held key would flip the state every frame.
    if (_keyCode != KeyCode::None && Input::WentDown(_keyCode)) {
        SetIsOn(!isOn);
    }
}

// HudJoystickButton

HudJoystickButton::HudJoystickButton() = default;
HudJoystickButton::~HudJoystickButton() = default;

float HudJoystickButton::Value() const {
    // A touch wins over the key. With neither the result is 0, although joystickDelta keeps the
    // stick's last deflection after a release.
    const float raw = touch ? joystickDelta : key ? mouseDelta : 0;
    return InversedControls ? -raw : raw;
}

bool HudJoystickButton::IsInCancelZone() const {
    if (touch) {
        return cancelZone >= joystickDelta;
    }
    return key && cancelZone >= mouseDelta;
}

void HudJoystickButton::SetLastCancelState(bool value) {
    // Update calls this every frame, so without the comparison the colour transition would start
    // over each time and never get anywhere.
    if (value != lastCancelState) {
        if (handleColorizer) {
            handleColorizer->Transit(value ? colorActive : colorCancelled, value ? colorCancelled : colorActive,
                                     transitionSpeed);
        }
        if (cancelLabelColorizer) {
            cancelLabelColorizer->Transit(value ? 1.0f : 0.0f, value ? 0.0f : 1.0f, transitionSpeed);
        }
    }
    lastCancelState = value;
}

void HudJoystickButton::Wake() {
    // The labels are picked here alone, so InversedControls has to be set before the control
    // wakes; Value() reads it on each call.
    for (const auto& [label, shown] :
         {std::pair{topLabel, !InversedControls}, std::pair{botLabel, !InversedControls},
          std::pair{topLabelInversed, InversedControls}, std::pair{botLabelInversed, InversedControls}}) {
        if (label) {
            label->Object().SetActive(shown);
        }
    }
    if (background) {
        backgroundFader.emplace(*background);
    }
    if (handleRect) {
        handleScaler.emplace(handleRect->Object());
    }
    if (handleImage) {
        handleColorizer.emplace(*handleImage);
    }
    if (cancelLabel) {
        cancelLabelColorizer.emplace(*cancelLabel);
    }
}

void HudJoystickButton::OnPointerDown(const PointerEvent& /*event*/) {
    touch = true;
    PressTransition();
}

void HudJoystickButton::OnPointerUp(const PointerEvent& /*event*/) {
    // Release() has to come before the flag is cleared: IsInCancelZone() looks at the stick only
    // while touch is set, so the other order would throw a cancelled grenade.
    Release();
    touch = false;
}

void HudJoystickButton::PressTransition() {
    if (backgroundFader) {
        backgroundFader->Transit(0, 1, transitionSpeed);
    }
    if (handleScaler) {
        handleScaler->Scale(scaleReleased, scalePressed, transitionSpeed);
    }
}

void HudJoystickButton::Release() {
    if (backgroundFader) {
        backgroundFader->Transit(1, 0, transitionSpeed);
    }
    if (handleScaler) {
        handleScaler->Scale(scalePressed, scaleReleased, transitionSpeed);
    }
    const bool cancelled = IsInCancelZone();
    if (!cancelled) {
        ActionStacked = true;
    }
    Console::Warning("CAUGTH RELEASE ON GREANDE JOYSTICK (IsInCancelZone: {})", cancelled);
}

void HudJoystickButton::Update() {
    // The stick over the button takes the finger before the button can: its hold is the button's.
    if (joystick && joystick->IsHeld() != joystickHeld) {
        joystickHeld = joystick->IsHeld();
        if (joystickHeld) {
            OnPointerDown({});
        } else {
            OnPointerUp({});
        }
    }
    if (touch && joystick) {
        joystickDelta = joystick->Value().y;
    }
    if (key) {
        // Measured from where the mouse was when the key went down: 100 pixels up in y give 0.4,
        // and 225 down give -0.9, the default cancel zone. It stands before the press check, so
        // the first reading comes a frame after lastMousePos is set.
        mouseDelta = Clamp((Input::MousePosition().y - lastMousePos.y) * mouseSensitivity, -1, 1);
    }
    if (Input::WentDown(keyCode)) {
        key = true;
        PressTransition();
        lastMousePos = Input::MousePosition();
    }
    if (Input::WentUp(keyCode)) {
        // Judged before mouseDelta and key are cleared, for the same reason as in OnPointerUp.
        Release();
        mouseDelta = 0;
        key = false;
    }
    SetLastCancelState(IsInCancelZone());
}

// Drops a hold without going through Release(), so hiding the control throws nothing. The tweens
// are stopped before the resting values are set, or they could overwrite them.
void HudJoystickButton::OnDisable() {
    ActionStacked = false;
    touch = false;
    joystickHeld = false;
    key = false;
    joystickDelta = 0;
    mouseDelta = 0;
    if (joystick) {
        joystick->Reset();
    }
    if (backgroundFader) {
        backgroundFader->Stop();
        backgroundFader->SetAlpha(0);
    }
    if (handleScaler) {
        handleScaler->Stop();
        handleScaler->SetScale(scaleReleased);
    }
    SetLastCancelState(false);
}

void HudJoystickButton::OnDestroy() {
    for (TweenAnimationHandler* tween : std::initializer_list<TweenAnimationHandler*>{
             backgroundFader ? &*backgroundFader : nullptr, handleScaler ? &*handleScaler : nullptr,
             handleColorizer ? &*handleColorizer : nullptr, cancelLabelColorizer ? &*cancelLabelColorizer : nullptr}) {
        if (tween) {
            tween->Stop();
        }
    }
}

// Cursor

void CursorLockHide::Start() {
    Input::SetCursorVisible(false);
}

void CursorLockHide::Update() {
    // Repeated every frame, so an unlock from elsewhere lasts only until the next update;
    // visibility is set just once.
    Input::SetCursorLocked(true);
}

void CursorLocker::Update() {
    if (Input::WentDown(hotKey)) {
        locked = !locked;
        Input::SetCursorLocked(locked);
    }
}

void CursorLocker::OnDestroy() {
    Input::SetCursorLocked(false);
    Input::SetCursorVisible(true);
}

} // namespace kovar
