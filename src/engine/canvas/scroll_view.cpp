/*
 * Turns drags and wheel notches into one offset along Direction, and places the content and the
 * thumb from it. The pointer handlers and the per-frame update change the offset, the speed and
 * the wheel travel, while Arrange does the moving of rectangles. JumpTo, which the thumb, Reveal
 * and SetNormalizedPosition share, stops coasting and wheel travel and arranges at once. While a
 * pointer drags, the update only measures its speed; after the release it coasts on with that
 * speed and springs back from beyond an end.
 */
#include "engine/canvas/scroll_view.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/fingerprint.h"
#include "engine/canvas/layout.h"
#include "engine/scene/time.h"

namespace kovar {

namespace {

// Each is the rate, per second, at which something dies away.
constexpr float CoastingDecay = 3;
constexpr float SpringDecay = 14;
constexpr float WheelDecay = 18;
constexpr float DragMemoryDecay = 20;

/// Past an end, the content follows so much of a drag.
constexpr float Resistance = 0.35f;
constexpr float RestingSpeed = 8;
constexpr float RestingDistance = 0.5f;
constexpr float MinThumbLength = 48;

// Exponential, so two frames of 10 ms leave as much as one of 20 ms. The cut to 0 gives the motion
// an end.
float Decayed(float value, float rate, float seconds, float negligible) {
    value *= std::exp(-rate * seconds);
    return std::abs(value) < negligible ? 0 : value;
}

} // namespace

RectTransform& ScrollView::Viewport() const {
    return RectTransform::Of(*Content->Object().Parent());
}

float ScrollView::Range() const {
    return std::max(Content->Size()[Direction] - Viewport().Size()[Direction], 0.0f);
}

float ScrollView::ToOffset(Vec2 pixels) const {
    // The content follows the pointer: a move to the right brings back its left part and lessens
    // the offset, a move upwards uncovers what is below and raises it.
    const Vec2 units = pixels / Vec2(Object().Scale());
    return Direction == Horizontal ? -units.x : units.y;
}

float ScrollView::NormalizedPosition() {
    const float fraction = InverseLerp(0, Range(), _offset);
    return Direction == Horizontal ? fraction : 1 - fraction;
}

void ScrollView::JumpTo(float offset) {
    _offset = Clamp(offset, 0, Range());
    _velocity = _wheelTravel = 0;
    Arrange(Direction);
}

void ScrollView::LayOutNow() {
    // Its size may depend on anything above it, but the canvas passes over what is inactive.
    if (const auto canvas = Object().GetComponentInParent<Canvas>(); canvas && Object().IsActive()) {
        Layout::Rebuild(canvas->Transform());
    } else {
        Layout::Rebuild(Transform());
    }
}

void ScrollView::SetNormalizedPosition(float position) {
    LayOutNow();
    JumpTo((Direction == Horizontal ? position : 1 - position) * Range());
}

void ScrollView::Reveal(RectTransform& item) {
    LayOutNow();
    const Rect seen = Viewport().ScreenRect();
    const Rect wanted = item.ScreenRect();
    // An item 30 pixels below the view gets 30 from the first term and 0 from the second. One that
    // is wholly in view gets 0 from both.
    JumpTo(_offset + ToOffset(glm::max(seen.Min - wanted.Min, 0.0f) + glm::min(seen.Max - wanted.Max, 0.0f)));
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (_pointer || event.Button != PointerButton::Left || Range() <= 0) {
        return;
    }
    _pointer = event.PointerId;
    // A press anywhere on the track counts, not just one on the thumb.
    _dragsThumb = Thumb && RectTransform::Of(*Thumb->Object().Parent()).ScreenRect().Contains(event.PressPosition);
    _velocity = _wheelTravel = 0;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (_pointer != event.PointerId) {
        return;
    }
    const float step = ToOffset(event.Delta);
    if (_dragsThumb) {
        const float travel = (RectTransform::Of(*Thumb->Object().Parent()).Size() - Thumb->Size())[Direction];
        // The thumb goes the opposite way to the content, and its travel stands for the whole
        // range: with 300 to travel and a range of 900, dragging it 10 down scrolls by 30.
        JumpTo(_offset - step * Range() / std::max(travel, 1.0f));
        return;
    }
    _offset += _offset < 0 || _offset > Range() ? step * Resistance : step;
    _draggedInFrame += step;
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (_pointer == event.PointerId) {
        _pointer.reset();
    }
}

void ScrollView::OnWheel(Vec2 notches) {
    // What is left of earlier notches counts, so quick ones add up. At offset 100 with a range of
    // 200 and a WheelStep of 140, a notches.y of -1 aims at 240 and is cut to a travel of 100.
    const float target = _offset + _wheelTravel + (notches.x - notches.y) * WheelStep;
    _wheelTravel = Clamp(target, 0, Range()) - _offset;
    _velocity = 0;
}

void ScrollView::OnDisable() {
    _pointer.reset();
    _velocity = _wheelTravel = 0;
}

void ScrollView::LateUpdate() {
    const float seconds = Time::UnscaledDelta();
    const float dragged = std::exchange(_draggedInFrame, 0);
    if (!Content || seconds <= 0) {
        return;
    }
    if (IsDragging()) {
        // A pointer held still brings in zeros, so a pause before the release lets the speed die.
        _velocity = Lerp(dragged / seconds, _velocity, std::exp(-DragMemoryDecay * seconds));
    } else {
        Coast(seconds);
    }
}

void ScrollView::Coast(float seconds) {
    const float wheelLeft = Decayed(_wheelTravel, WheelDecay, seconds, RestingDistance);
    // Moves by what the wheel travel loses in this frame, so that the steps add up to exactly the
    // travel asked for.
    _offset += std::exchange(_wheelTravel, wheelLeft) - wheelLeft + _velocity * seconds;
    const float within = Clamp(_offset, 0, Range());
    _velocity = Decayed(_velocity, within == _offset ? CoastingDecay : 2 * SpringDecay, seconds, RestingSpeed);
    _offset = within + Decayed(_offset - within, SpringDecay, seconds, RestingDistance);
}

void ScrollView::Describe(Fingerprint& print) const {
    print.Add(_offset, Direction);
}

void ScrollView::Arrange(Orientation axis) {
    if (!Content || axis != Direction) {
        return;
    }
    // The content is laid out after this, too late to be asked for its size.
    if (const auto wishes = Content->GetComponent<LayoutElement>();
        wishes && (axis == Horizontal ? wishes->HugWidth : wishes->HugHeight)) {
        Content->SetSize(axis,
                         Clamp(Layout::PreferredSize(*Content, axis), wishes->MinSize[axis], wishes->MaxSize[axis]));
    }
    const Rect view = Viewport().LocalRect();
    const float size = Content->Size()[axis];
    // Place takes the lower edge. With the view's top at 150, a size of 1000 and an offset of 200,
    // that is -650, and the content's top lies at 350.
    Content->Place(axis, axis == Horizontal ? view.Min.x - _offset : view.Max.y - size + _offset, size);
    if (Thumb) {
        PlaceThumb();
    }
}

void ScrollView::PlaceThumb() {
    SceneObject& trackObject = *Thumb->Object().Parent();
    const bool isNeeded = Range() > RestingDistance;
    trackObject.SetActive(isNeeded);
    if (isNeeded) {
        const Rect track = RectTransform::Of(trackObject).LocalRect();
        const float room = track.Size()[Direction];
        // With 300 seen of 1200, a track of 300 gets a thumb of 75. The limit to the room comes
        // last because a track may be shorter than MinThumbLength.
        const float length =
            std::min(std::max(room * (1 - Range() / Content->Size()[Direction]), MinThumbLength), room);
        Thumb->Place(Direction, track.Min[Direction] + (room - length) * NormalizedPosition(), length);
    }
}

} // namespace kovar
