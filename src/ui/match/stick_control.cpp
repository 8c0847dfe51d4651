/*
 * Each frame takes one path: the touches go through HandleTouches into ControlValue, DrawStick
 * shows the result, and off mobile the keyboard then overwrites the value. _touchId names the
 * captured finger, and RelativeValue and DrawStick both measure from _touchOrigin, so the knob and
 * the value agree. Measure must run before touches are handled, since it sets the travel and
 * density factors that the value methods use.
 */
#include "ui/match/stick_control.h"

#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/platform.h"
#include "engine/scene/time.h"

#include <cmath>

namespace kovar {
namespace {

// Shortens a vector without turning it: (6, 8) has length 10, so a limit of 5 scales it by 0.5 to
// (3, 4).
Vec2 ClampLength2(Vec2 value, float length) {
    const float current = glm::length(value);
    return current > length && current > 0 ? value * (length / current) : value;
}

} // namespace

void StickControl::Measure(float screenHeight, float dpi) {
    _absoluteMaxStickTravel = _screenHeightRelativeMaxTravel * screenHeight;
    // A density of 0 cannot be divided by, so the factor stays neutral at 1. At 300 dpi it is 0.5,
    // which evens out slides that cover more pixels on a denser screen.
    _dpiSensivityModifier = dpi == 0 ? 1 : 150 / dpi;
}

void StickControl::Start() {
    _uiTransform = RectTransform::Of(Object());
    Measure(static_cast<float>(Screen::Height()), Screen::Dpi());
}

void StickControl::Update() {
    const std::span<const Touch> current = Input::Touches();
    const Vec2 screen = Screen::Size();
    if (current.empty()) {
        ControlValue = {};
        _touchCount = 0;
    } else {
        HandleTouches(current, screen);
    }
    DrawStick(screen);
    if (!Platform::Current().IsMobile) {
        ControlValue = Input::KeyboardAxes();
    }
}

void StickControl::HandleTouches(std::span<const Touch> current, Vec2 screenSize) {
    _touchCount = static_cast<int>(std::min<std::size_t>(current.size(), MaxTouches));
    std::copy_n(current.begin(), _touchCount, touches.begin());
    Vec2 lower;
    Vec2 upper = screenSize;
    if (_uiTransform) {
        lower = _uiTransform->AnchorMin * screenSize;
        upper = _uiTransform->AnchorMax * screenSize;
    }
    const auto inside = [&](Vec2 point) {
        return point.x >= lower.x && point.y >= lower.y && point.x < upper.x && point.y < upper.y;
    };
    // The scan ends at the first touch that starts inside the region or is already captured, so a
    // captured finger earlier in the list keeps a later one from taking over.
    for (int i = 0; i < _touchCount; ++i) {
        const Touch& touch = touches[static_cast<std::size_t>(i)];
        if (touch.Phase == TouchPhase::Began && inside(touch.Position)) {
            _touchId = touch.FingerId;
            _touchOrigin = touch.Position;
            return;
        }
        if (touch.FingerId != _touchId) {
            continue;
        }
        switch (touch.Phase) {
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            _touchId = -1;
            ControlValue = {};
            break;
        case TouchPhase::Moved: ControlValue = _slideMode ? SlideValue(touch) : RelativeValue(touch); break;
        // A resting finger has no speed, so slide mode drops to zero; relative mode keeps its last
        // value because the offset has not changed.
        case TouchPhase::Stationary:
            if (_slideMode) {
                ControlValue = {};
            }
            break;
        case TouchPhase::Began: break;
        }
        return;
    }
}

Vec2 StickControl::RelativeValue(const Touch& touch) const {
    if (_absoluteMaxStickTravel == 0) {
        return {};
    }
    const Vec2 way = touch.Position - _touchOrigin;
    // The dead zone cuts off but does not rescale: with a zone of 10 and a travel of 100, 9 pixels
    // give 0, 10 give 0.1 and 250 give 1.
    if (glm::length(way) < _deadZone) {
        return {};
    }
    return ClampLength2(way, _absoluteMaxStickTravel) / _absoluteMaxStickTravel;
}

Vec2 StickControl::SlideValue(const Touch& touch) {
    if (touch.DeltaTime == 0) {
        return {};
    }
    // Dividing by the touch's own DeltaTime and multiplying by the frame's time turns the movement
    // into the distance for this frame, whatever the interval between touch samples.
    const Vec2 speed = touch.DeltaPosition * Time::Delta() * 0.9f / touch.DeltaTime;
    const float modifier = SmoothingModifier(glm::length(speed));
    return Vec2(speed.x * _sensivity.x, speed.y * _sensivity.y) * modifier * _dpiSensivityModifier;
}

// Returns a factor that damps sudden changes of speed. With smoothing 1, going from 2 to 4 gives
// (2 + 2 / (1 + 1)) / 4 = 0.75, an effective speed of 3; smoothing 0 always gives 1.
float StickControl::SmoothingModifier(float magnitude) {
    if (magnitude == 0) {
        _previousSlideMagnitude = 0;
        return 1;
    }
    // The previous magnitude is a divisor below, so a slide that starts from rest needs a small
    // non-zero value here.
    if (_previousSlideMagnitude == 0) {
        _previousSlideMagnitude = 0.01f;
    }
    const float previous = _previousSlideMagnitude;
    const float jump = magnitude - previous;
    const float modifier = (previous + jump / (1 + _slideSmoothing * std::abs(jump) / previous)) / magnitude;
    _previousSlideMagnitude = magnitude;
    return modifier;
}

void StickControl::DrawStick(Vec2 /*screenSize*/) {
    const Touch* captured = nullptr;
    for (int i = 0; i < _touchCount; ++i) {
        if (touches[static_cast<std::size_t>(i)].FingerId == _touchId) {
            captured = &touches[static_cast<std::size_t>(i)];
            break;
        }
    }
    // The shadows are shown exactly when the stick is not, so slide mode and an uncaptured stick
    // both leave the shadows on screen.
    const bool drawn = captured && _touchId >= 0 && !_slideMode;
    for (const auto& [object, shown] : {std::pair{_socle, drawn}, std::pair{_stick, drawn},
                                        std::pair{_socleShadow, !drawn}, std::pair{_stickShadow, !drawn}}) {
        if (object && object->IsActiveSelf() != shown) {
            object->SetActive(shown);
        }
    }
    if (drawn) {
        if (_socle) {
            _socle->SetPosition(Vec3(_touchOrigin, 0));
        }
        if (_stick) {
            const Vec2 knob = _touchOrigin + ClampLength2(captured->Position - _touchOrigin, _absoluteMaxStickTravel);
            _stick->SetPosition(Vec3(knob, 0));
        }
    }
}

} // namespace kovar
