#pragma once

#include "engine/canvas/pointer.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "ui/framework/tween_wrappers.h"

#include <optional>

namespace kovar {

class CanvasGroup;
class FixedJoystick;
class ImageView;
class Label;
class RectTransform;

/// A button that is held: by a finger or by its key. A disabled one lets go.
class SimpleHudButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Handle<ImageView> icon;
    KeyCode _keyCode = KeyCode::None;
    Color enabledColor = Colors::White;
    Color disabledColor = Color(1, 1, 1, 0.35f);

    bool Pressed() const { return _touch || _key; }
    bool Interactable() const { return interactable; }
    /// Also tints the icon.
    void SetInteractable(bool value);
    Handle<ImageView> Icon() const { return icon; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    /// Before the HUD, which reads them in the same frame.
    int ExecutionOrder() const override { return -200; }

private:
    void Update() override;
    void OnDisable() override;

    bool interactable = true;
    bool _touch = false;
    bool _key = false;
};

/// Raised with the new state.
using ToggleSwitchEvent = Event<bool>;

/// An on/off button: a tap or its key flips it. It keeps its state while hidden.
class SimpleHudToggle final : public Component, public IPointerDownHandler {
public:
    Handle<SceneObject> _switchedOnImage;
    Handle<SceneObject> _switchedOffImage;
    KeyCode _keyCode = KeyCode::None;
    ToggleSwitchEvent onSwitch;

    bool IsOn() const { return isOn; }
    /// Shows the image of the state and tells onSwitch, even when the state stays the same.
    void SetIsOn(bool value);

    void OnPointerDown(const PointerEvent& event) override;
    int ExecutionOrder() const override { return -200; }

private:
    void Start() override { ShowImages(); }
    void Update() override;
    void ShowImages();

    bool isOn = false;
};

/// The grenade control: a vertical stick. Holding it aims the throw, its deflection sets the altitude, and letting go
/// throws, unless it is pulled down into the cancel zone. From the keyboard its key holds it and the mouse's height
/// deflects it. A throw stays latched in ActionStacked until the control is disabled.
class HudJoystickButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    HudJoystickButton();
    ~HudJoystickButton() override;

    bool InversedControls = false;
    KeyCode keyCode = KeyCode::G;
    /// A raw deflection at or below this is the cancel zone.
    float cancelZone = -0.9f;
    /// Deflection per pixel of the mouse's height.
    float mouseSensitivity = 0.004f;
    Handle<Label> topLabel;
    Handle<Label> topLabelInversed;
    Handle<Label> botLabel;
    Handle<Label> botLabelInversed;
    Handle<Label> cancelLabel;
    Handle<FixedJoystick> joystick;
    Handle<CanvasGroup> background;
    Handle<RectTransform> handleRect;
    Handle<ImageView> handleImage;
    float transitionSpeed = 0.1f;
    float scalePressed = 1;
    float scaleReleased = 2;
    Color colorActive = Colors::White;
    Color colorCancelled = Colors::Red;
    bool ActionStacked = false;

    bool Pressed() const { return touch || key; }
    bool IsCapturing() const { return Pressed(); }
    /// -1..1, negated when inverted.
    float Value() const;
    /// Of the raw deflection, so always at the bottom.
    bool IsInCancelZone() const;
    bool LastCancelState() const { return lastCancelState; }
    void SetLastCancelState(bool value);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    int ExecutionOrder() const override { return -200; }

private:
    void Wake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void PressTransition();
    void Release();

    bool touch = false;
    /// As the stick over the button was in the last frame.
    bool joystickHeld = false;
    bool key = false;
    float mouseDelta = 0;
    Vec2 lastMousePos;
    float joystickDelta = 0;
    bool lastCancelState = false;
    std::optional<TweenCanvasFader> backgroundFader;
    std::optional<TweenTransformer> handleScaler;
    std::optional<TweenGraphicColorizer> handleColorizer;
    std::optional<TweenGraphicColorizer> cancelLabelColorizer;
};

/// Keeps the cursor locked and hidden while it is enabled.
class CursorLockHide final : public Component {
private:
    void Start() override;
    void Update() override;
};

/// Its key locks and frees the cursor in turn. Destroying it frees and shows the cursor.
class CursorLocker final : public Component {
public:
    KeyCode hotKey = KeyCode::K;
    bool locked = false;

private:
    void Update() override;
    void OnDestroy() override;
};

} // namespace kovar
