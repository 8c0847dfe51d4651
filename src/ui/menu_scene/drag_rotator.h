#pragma once

#include "engine/animation/tween.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/component.h"

namespace kovar {

/// Turns a model about its up axis as the pointer drags over this object, and lets it spin on a little at release.
class DragRotator final : public Component, public IDragHandler {
public:
    float _degPerPixel = 0.5f;
    float _tweenTime = 1;
    /// How much further, in drag steps, it spins on.
    float _tweenDragCoef = 4;
    Handle<SceneObject> _content;

    /// An angle in (-180, 180], for angles that are already near it: modulo 360, then less 360 above 180.
    static float CorrentDeg(float value);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    /// Degrees: the last drag step.
    Vec2 _delta{};
    Tween _tweener;
};

} // namespace kovar
