#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace kovar {

class CanvasElement;

/// Also the index of that axis in a Vec2.
enum Orientation { Horizontal, Vertical };

/// Distances inwards from the four sides of a rectangle.
struct Insets {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    constexpr Insets() = default;
    constexpr Insets(float all) : Insets(all, all) {}
    constexpr Insets(float sides, float ends) : Insets(sides, ends, sides, ends) {}
    constexpr Insets(float left, float top, float right, float bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}

    Vec2 Total() const { return {Left + Right, Top + Bottom}; }
    Rect Inside(const Rect& rect) const { return {rect.Min + Vec2(Left, Bottom), rect.Max - Vec2(Right, Top)}; }
};

/// Gives an object a rectangle, in canvas units with y up, that is tied to its parent's.
///
/// The object's origin is the pivot. Its position may also be written directly, locally or in the world, and then the
/// anchored position follows. Under a canvas, world positions are screen pixels.
class RectTransform final : public Component {
public:
    /// Fractions of the parent's rectangle. On an axis where they differ, the rectangle stretches with the parent.
    Vec2 AnchorMin{0.5f};
    Vec2 AnchorMax{0.5f};
    /// A fraction of the own rectangle.
    Vec2 Pivot{0.5f};
    /// The size less the span of the anchors.
    Vec2 SizeDelta{100};

    /// Added if the object has none.
    static RectTransform& Of(SceneObject& object);
    /// Null if the object is null or has none.
    static RectTransform* Find(const SceneObject* object);

    /// The pivot's offset from its place between the anchors.
    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 position);

    Vec2 Size() const;
    /// The anchors and the pivot stay where they are.
    void SetSize(Orientation axis, float size);
    void SetSize(Vec2 size);
    /// Covers the parent, and goes on doing so.
    void Stretch(Insets insets = {});
    bool IsStretched(Orientation axis) const { return AnchorMin[axis] != AnchorMax[axis]; }
    /// Sets the size and the lower edge on one axis, in the parent's local space.
    void Place(Orientation axis, float min, float size);

    /// Relative to the pivot.
    Rect LocalRect() const { return LocalRectIn(ParentRect()); }
    /// The upright box around it, in pixels.
    Rect ScreenRect();
    Vec2 ScreenToLocal(Vec2 screenPoint);

    /// Brings the object's position up to date and returns the local rectangle. The canvas does this every frame.
    Rect Resolve(const Rect& parentRect);
    /// The canvas elements on this object, enabled or not.
    std::span<CanvasElement* const> Elements();

private:
    friend class CanvasElement;

    Rect ParentRect() const;
    Rect LocalRectIn(const Rect& parentRect) const;
    Vec2 AnchorPoint(const Rect& parentRect) const;
    void MoveTo(Vec2 localPosition);
    Rect ResolveFromRoot();

    Vec2 _anchoredPosition;
    Vec2 _writtenPosition;
    std::vector<CanvasElement*> _elements;
    // What the object's list of components looked like when _elements was made.
    std::size_t _componentCount = 0;
    const Component* _lastComponent = nullptr;
};

} // namespace kovar
