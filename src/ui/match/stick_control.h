#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"

#include <array>

namespace kovar {

class RectTransform;

/// The movement stick. It takes the first finger that comes down inside its region and follows that finger alone. In
/// relative mode the value is the finger's way from where it came down, with a dead zone, and reaches length 1 at the
/// maximum travel; in slide mode it is the finger's speed, and a resting finger gives 0. Off a mobile platform the
/// keyboard's axes replace it every frame. x is sideways and y forward, each -1..1.
class StickControl final : public Component {
public:
    static constexpr int MaxTouches = 32;

    Handle<SceneObject> _stick;
    Handle<SceneObject> _socle;
    Handle<SceneObject> _stickShadow;
    Handle<SceneObject> _socleShadow;
    bool _slideMode = false;
    /// Pixels.
    float _deadZone = 0;
    float _screenHeightRelativeMaxTravel = 0;
    Vec2 _sensivity;
    float _slideSmoothing = 0;

    Vec2 ControlValue;

    /// Public for tests: one frame with these touches, as the engine would give them.
    void HandleTouches(std::span<const Touch> current, Vec2 screenSize);
    /// In pixels.
    float MaxTravel() const { return _absoluteMaxStickTravel; }
    /// Also for tests: a screen of this height and density.
    void Measure(float screenHeight, float dpi);
    /// Before the HUD, which reads it in the same frame.
    int ExecutionOrder() const override { return -200; }

private:
    void Start() override;
    void Update() override;
    Vec2 RelativeValue(const Touch& touch) const;
    Vec2 SlideValue(const Touch& touch);
    float SmoothingModifier(float magnitude);
    void DrawStick(Vec2 screenSize);

    Handle<RectTransform> _uiTransform;
    int _touchId = -1;
    Vec2 _touchOrigin;
    float _previousSlideMagnitude = 0;
    float _dpiSensivityModifier = 1;
    float _absoluteMaxStickTravel = 0;
    std::array<Touch, MaxTouches> touches{};
    int _touchCount = 0;
};

} // namespace kovar
