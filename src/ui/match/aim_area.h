#pragma once

#include "engine/canvas/pointer.h"
#include "engine/scene/component.h"
#include "foundation/collections/ring_buffer.h"

#include <cstdint>

namespace kovar {

/// The touch area that aims: a finger's drag, converted to a 1920x1080 screen and averaged half and half with the
/// frame before, and 0 in a frame without drag. A tap is a press released within 15 screen pixels of where it went
/// down, so a swipe that aims is none; the last two taps less than half a second apart make a jump for 0.2 s.
class AimArea final : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IDragHandler {
public:
    static constexpr float DoubleTapSeconds = 0.5f;
    static constexpr float DoubleTapJumpSeconds = 0.2f;
    static constexpr float TapPixels = 15;

    Vec2 MoveDelta() const { return _moveDelta; }
    /// For 0.2 s after a double tap.
    bool DoubleClick() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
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
    /// The engine times of the last two taps.
    RingBuffer<float> clicks{2};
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
