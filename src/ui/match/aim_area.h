#pragma once

#include "engine/canvas/pointer.h"
#include "engine/scene/component.h"

namespace kovar {

/// The touch area that aims: a finger's drag, converted to a 1920x1080 screen and averaged half and half with the
/// frame before, and 0 in a frame without drag. Two taps less than half a second apart make a jump for 0.2 s.
class AimArea final : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    static constexpr float DoubleTapSeconds = 0.5f;
    static constexpr float DoubleTapJumpSeconds = 0.2f;

    Vec2 MoveDelta() const { return _moveDelta; }
    bool DoubleTapped() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const PointerEvent& event) override;

private:
    void LateUpdate() override;
    void OnDisable() override;

    Vec2 _moveDelta;
    Vec2 _frameDrag;
    bool _draggedThisFrame = false;
    float _lastTap = -1e9f;
    float _doubleTapEnd = -1e9f;
    int _pointer = -1000;
};

} // namespace kovar
