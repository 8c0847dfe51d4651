#pragma once

// Each finger and each mouse button is a pointer of its own. An event starts at the topmost object that catches the
// pointer and bubbles up to the first object with an enabled component that handles it; all such components of that
// object get it. A press is taken by the screen (the child of a canvas) that was in front at its point in the picture
// that was up as it came in; where the last frame changed that, nothing takes it.

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace kovar {

class SceneObject;

enum class PointerButton { Left, Right, Middle };

/// Lengths are in screen pixels.
struct PointerEvent {
    /// A finger's id, or a negative number for a mouse button.
    int PointerId = -1;
    /// Left for a finger.
    PointerButton Button = PointerButton::Left;
    Vec2 Position;
    /// Since the last frame.
    Vec2 Delta;
    Vec2 PressPosition;
    bool IsDragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

/// Told on the object that took the press, wherever the pointer is by then; also when the press is cancelled, or
/// another object starts to drag.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// Pressed and released over the same handler, with no other object dragged in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Whether a drag starts with the first movement, rather than after a few pixels.
    virtual bool DragsAtOnce() const { return false; }
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    /// In each frame in which the pointer has moved.
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

/// For the mouse only.
class IHoverHandler {
public:
    virtual ~IHoverHandler() = default;
    virtual void OnHover(bool isOver) = 0;
};

class IWheelHandler {
public:
    virtual ~IWheelHandler() = default;
    virtual void OnWheel(Vec2 notches) = 0;
};

} // namespace kovar
