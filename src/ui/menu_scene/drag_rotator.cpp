/*
 * Turns the content by each drag step and, at release, tweens it on in the direction of the last
 * step; a new drag kills that tween first.
 */
#include "ui/menu_scene/drag_rotator.h"

#include "engine/animation/transform_tweens.h"

#include <cmath>

namespace kovar {

float DragRotator::CorrentDeg(float value) {
    const float turned = std::fmod(value, 360.0f);
    return turned > 180 ? turned - 360 : turned;
}

void DragRotator::OnBeginDrag(const PointerEvent& /*event*/) {
    _tweener.Kill();
}

void DragRotator::OnDrag(const PointerEvent& event) {
    _delta = event.Delta * _degPerPixel;
    if (_content) {
        _content->SetLocalRotation(_content->LocalRotation() * Euler(0, -_delta.x, 0));
    }
}

void DragRotator::OnEndDrag(const PointerEvent& /*event*/) {
    if (!_content) {
        return;
    }
    // With a coefficient of 4, a last step of 5 degrees aims 20 degrees past the present angle.
    const Vec3 target = EulerAngles(_content->LocalRotation()) + Vec3(0, -_delta.x * _tweenDragCoef, 0);
    _tweener = TweenLocalAngles(*_content, target, _tweenTime, TurnPath::AsGiven).SetEase(Ease::OutQuad);
}

} // namespace kovar
