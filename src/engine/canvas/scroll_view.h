#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/pointer.h"

#include <optional>

namespace kovar {

/// Moves its content along one axis by drag, wheel and inertia. It is seen through the content's parent, which should
/// have a Mask. A drag that starts on a button inside scrolls, and does not click.
class ScrollView final : public CanvasElement, public IDragHandler, public IWheelHandler {
public:
    Handle<RectTransform> Content;
    Orientation Direction = Vertical;
    /// Optional. It travels along its parent, is as long as the part that is seen, and can be dragged. Its parent hides
    /// while everything fits.
    Handle<RectTransform> Thumb;
    /// Canvas units a notch.
    float WheelStep = 140;

    /// 0 at the left or the bottom, 1 at the right or the top.
    float NormalizedPosition();
    /// Lays the content out first, so it may be called straight after filling it.
    void SetNormalizedPosition(float position);
    /// Scrolls as little as is needed to show a descendant of the content.
    void Reveal(RectTransform& item);
    bool IsDragging() const { return _pointer.has_value(); }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(Vec2 notches) override;

    void Describe(Fingerprint& print) const override;
    void Arrange(Orientation axis) override;
    bool CatchesPointer() const override { return true; }

protected:
    void OnDisable() override;

private:
    void LateUpdate() override;
    RectTransform& Viewport() const;
    /// How far the content can travel.
    float Range() const;
    /// A movement on the screen as a change of _offset.
    float ToOffset(Vec2 pixels) const;
    void LayOutNow();
    void JumpTo(float offset);
    void Coast(float seconds);
    void PlaceThumb();

    float _offset = 0; // from the left or the top; beyond 0..Range while it is pulled past an end
    float _velocity = 0;
    float _wheelTravel = 0; // still to be scrolled
    float _draggedInFrame = 0;
    std::optional<int> _pointer;
    bool _dragsThumb = false;
};

} // namespace kovar
