/*
 * Holds the chainable setters that place, arrange and style a node; each changes its object at
 * once and returns the node. Position and size live in the RectTransform, while hugging, weight
 * and floating live in a LayoutElement that is added when first needed. The two must agree, so
 * setters that stretch or fix an axis also clear its hugging. Components that may be absent are
 * added through Ensure, whereas styling through Get expects the image, label or control to be
 * there already.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout.h"
#include "ui/framework/kit/kit.h"

#include <fmt/core.h>

namespace kovar::kit {

namespace {

// Reuses the component if there is one, so calling a setter twice changes the same component and
// does not add a second.
template <class T>
T& Ensure(SceneObject& object) {
    const Handle<T> found = object.GetComponent<T>();
    return found ? *found : object.Add<T>();
}

// Null for an object without a parent as well as for a parent that is not a row or column.
Handle<LinearLayout> LineAround(const SceneObject& object) {
    return object.Parent() ? object.Parent()->GetComponent<LinearLayout>() : nullptr;
}

void SetHugging(SceneObject& object, Orientation axis, bool hugs) {
    // Clearing does nothing on an object without a LayoutElement. Otherwise every Fill, and so
    // every Add, would give its object a component it does not need.
    if (hugs || object.GetComponent<LayoutElement>()) {
        auto& wishes = Ensure<LayoutElement>(object);
        (axis == Horizontal ? wishes.HugWidth : wishes.HugHeight) = hugs;
    }
}

} // namespace

void Node::ThrowMissing(std::string_view what) const {
    throw std::logic_error(fmt::format("{} has no {}", _object->Path(), what));
}

Node Node::operator[](std::string_view path) const {
    const Handle<SceneObject> child = _object->FindChild(path);
    if (!child) {
        ThrowMissing(path);
    }
    return Node(*child);
}

LayoutElement& Node::Wishes() const {
    return Ensure<LayoutElement>(*_object);
}

Node Node::At(Vec2 anchor, Vec2 inset) const {
    RectTransform& rect = Transform();
    for (const Orientation axis : {Horizontal, Vertical}) {
        // Has to be read before the anchors are overwritten. A stretched axis gets its size from
        // the parent and would lose it at a single anchor, so it hugs its content instead. A fixed
        // axis keeps its size.
        if (rect.IsStretched(axis)) {
            SetHugging(*_object, axis, true);
        }
        // Makes a positive inset point inwards from the right and top: at Right, 16 becomes -16.
        // On a centred axis it stays as it is and is a plain offset.
        inset[axis] *= anchor[axis] == 1 ? -1 : 1;
    }
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
    rect.SetAnchoredPosition(inset);
    return *this;
}

Node Node::Fill(Insets insets) const {
    return Region(BottomLeft, TopRight, insets);
}

// The insets count inwards from the two anchors. Where both anchors share a coordinate, a negative
// inset gives the thickness, as -5 does for the mark of a tab.
Node Node::Region(Vec2 min, Vec2 max, Insets insets) const {
    RectTransform& rect = Transform();
    rect.Stretch(insets);
    rect.AnchorMin = min;
    rect.AnchorMax = max;
    SetHugging(*_object, Horizontal, false);
    SetHugging(*_object, Vertical, false);
    return *this;
}

Node Node::Dock(Vec2 side, float thickness, float inset) const {
    const Orientation axis = side.x == Center.x ? Vertical : Horizontal;
    // Fix moves the anchors of the axis to the middle, so the side is set after it. The other axis
    // stays stretched by Fill.
    RectTransform& rect = Fill().Fix(axis, thickness).Transform();
    rect.AnchorMin[axis] = rect.AnchorMax[axis] = rect.Pivot[axis] = side[axis];
    // A positive inset moves the node inwards and a negative one outwards. For Right the factor is
    // (0.5 - 1) * 2 = -1, so an inset of -24 shifts it 24 to the right, just outside.
    rect.SetAnchoredPosition((Center - side) * 2.0f * inset);
    return *this;
}

Node Node::Fix(Orientation axis, float size) const {
    RectTransform& rect = Transform();
    // Joins the anchors at their midpoint: a filled axis, 0 to 1, ends up centred at 0.5, while a
    // node already at 1 stays there.
    rect.AnchorMin[axis] = rect.AnchorMax[axis] = (rect.AnchorMin[axis] + rect.AnchorMax[axis]) / 2;
    rect.SizeDelta[axis] = size;
    SetHugging(*_object, axis, false);
    return *this;
}

Node Node::Width(float width) const {
    return Fix(Horizontal, width);
}

Node Node::Height(float height) const {
    return Fix(Vertical, height);
}

// Leaves the anchors alone and only records the wish. Call it after Fill, Region or Width, which
// would clear the flag.
Node Node::HugWidth(float min, float max) const {
    LayoutElement& wishes = Wishes();
    wishes.HugWidth = true;
    wishes.MinSize.x = min;
    wishes.MaxSize.x = max;
    return *this;
}

Node Node::HugHeight(float min, float max) const {
    LayoutElement& wishes = Wishes();
    wishes.HugHeight = true;
    wishes.MinSize.y = min;
    wishes.MaxSize.y = max;
    return *this;
}

Node Node::HugAlongParent() const {
    if (const auto line = LineAround(*_object)) {
        SetHugging(*_object, line->Direction, true);
    }
    return *this;
}

Node Node::Grow(float weight) const {
    const auto line = LineAround(*_object);
    if (!line) {
        ThrowMissing("row or column to grow in");
    }
    // Stretched anchors and no hugging mark the node as one that takes up spare room. The least
    // size is reset as well, so a minimum from an earlier HugWidth no longer applies.
    Transform().AnchorMin[line->Direction] = 0;
    Transform().AnchorMax[line->Direction] = 1;
    SetHugging(*_object, line->Direction, false);
    Wishes().MinSize[line->Direction] = 0;
    Wishes().Weight = weight;
    return *this;
}

Node Node::Pivot(Vec2 pivot) const {
    Transform().Pivot = pivot;
    return *this;
}

Node Node::Float() const {
    Wishes().IgnoreLayout = true;
    return *this;
}

Node Node::Arrange(Orientation direction, float spacing) const {
    auto& line = Ensure<LinearLayout>(*_object);
    line.Direction = direction;
    line.Spacing = spacing;
    // Resets the alignment each time, so Align has to come after Row or Column.
    line.Alignment = direction == Horizontal ? Left : Top;
    return *this;
}

Node Node::Row(float spacing) const {
    return Arrange(Horizontal, spacing);
}

Node Node::Column(float spacing) const {
    return Arrange(Vertical, spacing);
}

Node Node::Grid(Vec2 cell, float spacing, int columns) const {
    auto& grid = Ensure<GridLayout>(*_object);
    grid.CellSize = cell;
    grid.Spacing = Vec2(spacing);
    grid.Columns = columns;
    grid.StretchCells = true;
    return *this;
}

Node Node::Pad(Insets padding) const {
    // Needs a layout group on this object, so call Row, Column or Grid first.
    _object->GetComponent<LayoutGroup>()->Padding = padding;
    return *this;
}

Node Node::Align(Vec2 anchor) const {
    // A layout group goes first: there the anchor places the children. Only without one does it
    // align the node's own text.
    if (const auto group = _object->GetComponent<LayoutGroup>()) {
        group->Alignment = anchor;
    } else {
        Label& label = Get<Label>();
        // Turns anchors into enum values: x of 0, 0.5 and 1 gives 0, 1 and 2. The vertical one
        // counts from the top, so y of 1 gives 0 and y of 0 gives 2.
        label.Align = static_cast<TextAlign>(RoundToInt(anchor.x * 2));
        label.AlignVertically = static_cast<VerticalAlign>(RoundToInt(2 - anchor.y * 2));
    }
    return *this;
}

Node Node::Clip(float radius) const {
    Ensure<Mask>(*_object).Radius = radius;
    return *this;
}

Node Node::Tint(Color color) const {
    Get<Graphic>().Tint = color;
    return *this;
}

Node Node::Radius(float radius) const {
    Get<ImageView>().Box.Radius = radius;
    return *this;
}

Node Node::Border(Color color, float width) const {
    Shape& box = Get<ImageView>().Box;
    box.Border = color;
    box.BorderWidth = width;
    return *this;
}

Node Node::Shadow() const {
    if (const auto label = _object->GetComponent<Label>()) {
        // The drop is a twentieth of the font size but at least 2: a size of 72 gives 3.6, and 30
        // would give 1.5 and so gets 2. It is worked out once, so set FontSize before Shadow.
        label->ShadowOffset = {0, -std::max(2.0f, label->FontSize / 20)};
        label->ShadowColor = Theme::Ink.WithAlpha(0.4f);
        label->OutlineWidth = 1.5f;
        label->OutlineColor = Theme::Ink.WithAlpha(0.45f);
    } else {
        Shape& box = Get<ImageView>().Box;
        box.Shadow = Colors::Black.WithAlpha(0.45f);
        box.ShadowDrop = 14;
        box.ShadowSoftness = 56;
    }
    return *this;
}

Node Node::FontSize(float size) const {
    Get<Label>().FontSize = size;
    return *this;
}

Node Node::Wrap() const {
    Get<Label>().Wrap = true;
    return *this;
}

Node Node::Rich() const {
    Get<Label>().RichText = true;
    return *this;
}

Node Node::Alpha(float alpha) const {
    Ensure<CanvasGroup>(*_object).Alpha = alpha;
    return *this;
}

Node Node::Hidden() const {
    // Deactivates the whole object, children included, and not just its drawing.
    _object->SetActive(false);
    return *this;
}

Node Node::Blocking() const {
    Ensure<HitArea>(*_object);
    return *this;
}

Node Node::Clickable() const {
    constexpr float pressDepth = 2;
    Ensure<Button>(*_object).PressDepth = pressDepth;
    return *this;
}

Node Node::Disabled() const {
    Get<Control>().Interactable = false;
    return *this;
}

} // namespace kovar::kit
