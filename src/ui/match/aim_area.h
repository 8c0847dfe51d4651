#pragma once

#include "engine/canvas/pointer.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace kovar {

/// The touch area that aims: a finger's drag, converted to a 1920x1080 screen and averaged half and half with the
/// frame before, and 0 in a frame without drag. Two taps less than half a second apart make a jump for 0.2 s.
class AimArea final : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    static constexpr float DoubleTapSeconds = 0.5f;
    static constexpr float DoubleTapJumpSeconds = 0.2f;

    Vec2 MoveDelta() const { return _moveDelta; }
    /// For 0.2 s after a double tap.
    bool DoubleClick() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const PointerEvent& eventData) override;
    /// A drag that another area passes on, from whichever finger.
    void AddDrag(Vec2 delta);

private:
    void LateUpdate() override;
    void OnDisable() override;

    Vec2 _moveDelta;
    Vec2 _frameDrag;
    std::int64_t _lastDragEventFrame = -1;
    float _lastTap = -1e9f;
    float doubleClickTimestamp = -1e9f;
    int _pointer = -1000;
};

/// Another area of the screen whose drags aim as if made on the aim area: the fire button, so that a thumb that
/// shoots can also turn.
class AdditionalAimRect final : public Component, public IDragHandler {
public:
    Handle<AimArea> mainArea;

    bool DragsAtOnce() const override { return true; }
    void OnDrag(const PointerEvent& eventData) override;
};

} // namespace kovar
