/*
 * Turns the drag of one pointer into a deflection of at most length 1. The first press claims the
 * stick and counts as a drag at once; other pointers are ignored until it is free. A release only
 * lets go of the pointer, and LateUpdate then centres the stick.
 */
#include "engine/canvas/fixed_joystick.h"

namespace kovar {

namespace {

/// With both axes free, the stick snaps to eight equal sectors.
constexpr float SineOfHalfSector = 0.3827f;

} // namespace

Vec2 FixedJoystick::Value() const {
    const Vec2 direction = Normalized(_deflection);
    // Snapping looks at direction, not distance: a deflection of (0.1, 0.02) has the direction
    // (0.98, 0.2) and reads (1, 0).
    const auto snapped = [](float share) {
        return std::abs(share) < SineOfHalfSector ? 0 : std::copysign(1.0f, share);
    };
    return {SnapX ? snapped(direction.x) : _deflection.x, SnapY ? snapped(direction.y) : _deflection.y};
}

void FixedJoystick::Reset() {
    _pointer.reset();
    _deflection = {};
    if (Knob) {
        Knob->SetAnchoredPosition({});
    }
}

void FixedJoystick::OnPointerDown(const PointerEvent& event) {
    if (!_pointer) {
        _pointer = event.PointerId;
        OnDrag(event);
    }
}

void FixedJoystick::OnDrag(const PointerEvent& event) {
    if (_pointer != event.PointerId) {
        return;
    }
    RectTransform& background = Background ? *Background : Transform();
    const Rect area = background.LocalRect();
    // At least 1, so that an empty rectangle does not cause a division by zero.
    const Vec2 reach = glm::max(area.Size() / 2.0f, 1.0f);
    const Vec2 free(Axes != JoystickAxes::Vertical, Axes != JoystickAxes::Horizontal);
    _deflection = ClampLength((background.ScreenToLocal(event.Position) - area.Center()) / reach * free, 1);
    if (Knob) {
        Knob->SetAnchoredPosition(_deflection * reach);
    }
}

void FixedJoystick::OnPointerUp(const PointerEvent& event) {
    if (_pointer == event.PointerId) {
        _pointer.reset();
    }
}

void FixedJoystick::LateUpdate() {
    if (!_pointer && _deflection != Vec2(0)) {
        Reset();
    }
}

} // namespace kovar
