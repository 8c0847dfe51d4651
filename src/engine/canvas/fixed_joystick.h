#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/pointer.h"

#include <optional>

namespace kovar {

enum class JoystickAxes { Both, Horizontal, Vertical };

/// An on-screen stick that stays where it is. It follows the first pointer that presses its rectangle.
class FixedJoystick final : public CanvasElement,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IDragHandler {
public:
    /// Its edge is full deflection. Null for the own rectangle.
    Handle<RectTransform> Background;
    /// Optional; a child of the background, anchored at its centre.
    Handle<RectTransform> Knob;
    JoystickAxes Axes = JoystickAxes::Both;
    /// That axis reads only -1, 0 or 1.
    bool SnapX = false;
    bool SnapY = false;

    /// Each axis in -1..1. It returns to zero in the frame after the release, so that the release can still read it.
    Vec2 Value() const;
    /// Centres it and lets go of its pointer.
    void Reset();
    /// A pointer holds it now.
    bool IsHeld() const { return _pointer.has_value(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const PointerEvent& event) override;
    bool CatchesPointer() const override { return true; }

protected:
    void OnDisable() override { Reset(); }

private:
    void LateUpdate() override;

    Vec2 _deflection;
    std::optional<int> _pointer;
};

} // namespace kovar
