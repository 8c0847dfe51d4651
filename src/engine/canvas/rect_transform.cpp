/*
 * Works out where a rectangle lies in its parent from anchors, pivot and size, and keeps the scene
 * object's local position in step. The offset from the anchor is stored here, but other code may
 * also move the object directly, so Resolve compares the object's position with the last one
 * written here and adopts a foreign one. Results depend on the parent's rectangle, so parents have
 * to be resolved before their children. The object's canvas elements are also listed here and kept
 * until its components change.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/canvas_element.h"

namespace kovar {

RectTransform& RectTransform::Of(SceneObject& object) {
    RectTransform* found = Find(&object);
    return found ? *found : object.Add<RectTransform>();
}

RectTransform* RectTransform::Find(const SceneObject* object) {
    if (object) {
        for (const auto& component : object->Components()) {
            if (auto* rect = dynamic_cast<RectTransform*>(component.get())) {
                return rect;
            }
        }
    }
    return nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = Find(Object().Parent());
    return parent ? parent->LocalRect() : Rect();
}

// Relative to the pivot, which is the local origin. In a parent 400 wide, anchors 0 and 1 with
// SizeDelta -20 give 380, and a pivot of 0.5 puts the sides at -190 and 190.
Rect RectTransform::LocalRectIn(const Rect& parentRect) const {
    const Vec2 size = parentRect.Size() * (AnchorMax - AnchorMin) + SizeDelta;
    return {-Pivot * size, (1.0f - Pivot) * size};
}

// The pivot picks the point between the two anchors: 0.25 and 0.75 with pivot 0.5 give the middle
// of the parent.
Vec2 RectTransform::AnchorPoint(const Rect& parentRect) const {
    return parentRect.Min + parentRect.Size() * (AnchorMin + (AnchorMax - AnchorMin) * Pivot);
}

// Positions must be written through here, or Resolve would take the change for one made by other
// code. Depth is left alone.
void RectTransform::MoveTo(Vec2 localPosition) {
    _writtenPosition = localPosition;
    Object().SetLocalPosition({localPosition, Object().LocalPosition().z});
}

Rect RectTransform::Resolve(const Rect& parentRect) {
    const Vec2 anchor = AnchorPoint(parentRect);
    // With the anchor at 100 and an offset of 20, 120 was written. If the object is now at 150,
    // the offset becomes 50; if instead the anchor has moved to 200, the object follows to 220.
    if (const Vec2 position(Object().LocalPosition()); position != _writtenPosition) {
        _anchoredPosition = position - anchor;
    }
    MoveTo(anchor + _anchoredPosition);
    return LocalRectIn(parentRect);
}

Rect RectTransform::ResolveFromRoot() {
    RectTransform* parent = Find(Object().Parent());
    // Climbs first and resolves on the way back. An object without a RectTransform ends the climb.
    return Resolve(parent ? parent->ResolveFromRoot() : Rect());
}

Vec2 RectTransform::AnchoredPosition() {
    // Takes in a position that other code has set since the last call.
    Resolve(ParentRect());
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    _anchoredPosition = position;
    MoveTo(AnchorPoint(ParentRect()) + position);
}

Vec2 RectTransform::Size() const {
    return AnchorMin == AnchorMax ? SizeDelta : LocalRectIn(ParentRect()).Size();
}

void RectTransform::SetSize(Orientation axis, float size) {
    // SizeDelta holds only what the anchors do not provide: a size of 380 across a parent of 400
    // is stored as -20. The pivot stays where it is, so the rectangle grows around it.
    const float span = IsStretched(axis) ? ParentRect().Size()[axis] * (AnchorMax - AnchorMin)[axis] : 0;
    SizeDelta[axis] = size - span;
}

void RectTransform::SetSize(Vec2 size) {
    SetSize(Horizontal, size.x);
    SetSize(Vertical, size.y);
}

void RectTransform::Stretch(Insets insets) {
    AnchorMin = Vec2(0);
    AnchorMax = Vec2(1);
    SizeDelta = -insets.Total();
    // Insets of 10 left and 30 right give SizeDelta -40 and, with pivot 0.5, an offset of -10. In
    // a parent from 0 to 400 that spans 10 to 370.
    SetAnchoredPosition(Vec2(insets.Left, insets.Bottom) + SizeDelta * Pivot);
}

void RectTransform::Place(Orientation axis, float min, float size) {
    const Rect parentRect = ParentRect();
    // Without this, MoveTo below would overwrite a position that other code has set on the other
    // axis.
    Resolve(parentRect);
    SizeDelta[axis] = size - parentRect.Size()[axis] * (AnchorMax - AnchorMin)[axis];
    const Vec2 anchor = AnchorPoint(parentRect);
    // `min` is in the parent's local units, and the anchors cancel out: whatever they are, the
    // lower side lands on `min`.
    _anchoredPosition[axis] = min + size * Pivot[axis] - anchor[axis];
    MoveTo(anchor + _anchoredPosition);
}

Rect RectTransform::ScreenRect() {
    const Rect local = ResolveFromRoot();
    // For a rotated object this is the upright box around it.
    const Bounds box = Bounds{{local.Min, 0}, {local.Max, 0}}.Transformed(Object().LocalToWorld());
    if (box.IsEmpty()) {
        const Vec2 pivot(Object().Position());
        return {pivot, pivot};
    }
    return {Vec2(box.Min), Vec2(box.Max)};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) {
    ResolveFromRoot();
    return Vec2(Object().InverseTransformPoint({screenPoint, 0}));
}

std::span<CanvasElement* const> RectTransform::Elements() {
    const auto components = Object().Components();
    // Count and last component serve as a cheap sign of change. There is at least one component,
    // this one, so back() is valid.
    if (components.size() != _componentCount || components.back().get() != _lastComponent) {
        _componentCount = components.size();
        _lastComponent = components.back().get();
        _elements.clear();
        for (const auto& component : components) {
            if (auto* element = dynamic_cast<CanvasElement*>(component.get())) {
                element->_listedBy = this;
                _elements.push_back(element);
            }
        }
    }
    return _elements;
}

CanvasElement::~CanvasElement() {
    if (_listedBy) {
        // Zero never matches a real count, so the next call to Elements rebuilds the list before
        // the dead pointer in it can be handed out.
        _listedBy->_componentCount = 0;
    }
}

} // namespace kovar
