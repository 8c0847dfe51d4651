#include "ui/match/aim_area.h"

#include "engine/render/screen.h"
#include "engine/scene/time.h"

namespace kovar {

bool AimArea::DoubleTapped() const {
    return Time::Now() < _doubleTapEnd;
}

void AimArea::OnPointerDown(const PointerEvent& event) {
    _pointer = event.PointerId;
    const float now = Time::Now();
    if (now - _lastTap < DoubleTapSeconds) {
        _doubleTapEnd = now + DoubleTapJumpSeconds;
        _lastTap = -1e9f;
    } else {
        _lastTap = now;
    }
}

void AimArea::OnPointerUp(const PointerEvent& event) {
    if (event.PointerId == _pointer) {
        _pointer = -1000;
    }
}

void AimArea::OnDrag(const PointerEvent& event) {
    if (event.PointerId != _pointer) {
        return;
    }
    const Vec2 screen = Screen::Size();
    _frameDrag += event.Delta * Vec2(1920.0f / screen.x, 1080.0f / screen.y);
    _draggedThisFrame = true;
}

void AimArea::LateUpdate() {
    // Read in the next frame's Update, after this frame's drags.
    _moveDelta = _draggedThisFrame ? (_moveDelta + _frameDrag) * 0.5f : Vec2();
    _frameDrag = {};
    _draggedThisFrame = false;
}

void AimArea::OnDisable() {
    _moveDelta = {};
    _frameDrag = {};
    _draggedThisFrame = false;
    _pointer = -1000;
}

} // namespace kovar
