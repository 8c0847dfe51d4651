/*
 * Sizes and places a tree of rectangles, one axis at a time from the root down. Preferred sizes
 * are asked for in the other direction: a group adds up what its children want, and these may be
 * groups themselves. On the way down each rectangle settles its own size, its elements arrange the
 * children inside it, and then the children take their turn. A group divides its room with Share
 * and turns offsets into positions with Run.
 */
#include "engine/canvas/layout.h"

#include "engine/canvas/fingerprint.h"

#include <algorithm>

namespace kovar {

namespace {

enum class Sizing { Fixed, Hugging, Stretched };

/// A rectangle and its wishes, on one axis.
struct LayoutItem {
    RectTransform* Transform = nullptr;
    Sizing Mode = Sizing::Fixed;
    float Min = 0;
    float Max = 1e6f;
    float Weight = 1;
    bool IsIgnored = false;
    float Size = 0;

    LayoutItem(RectTransform& rect, Orientation axis) : Transform(&rect) {
        Mode = rect.IsStretched(axis) ? Sizing::Stretched : Sizing::Fixed;
        for (const CanvasElement* element : rect.Elements()) {
            if (const auto* wishes = dynamic_cast<const LayoutElement*>(element); wishes && wishes->IsEnabled()) {
                // Hugging wins over stretched anchors.
                Mode = (axis == Horizontal ? wishes->HugWidth : wishes->HugHeight) ? Sizing::Hugging : Mode;
                Min = wishes->MinSize[axis];
                Max = wishes->MaxSize[axis];
                Weight = wishes->Weight;
                IsIgnored = wishes->IgnoreLayout;
            }
        }
    }

    float Wanted(Orientation axis) const {
        // A fixed item ignores Min and Max. A stretched one reports its content's size, so that a
        // hugging parent is large enough for it.
        return Mode == Sizing::Fixed ? Transform->SizeDelta[axis]
                                     : Clamp(Layout::PreferredSize(*Transform, axis), Min, Max);
    }
};

std::vector<LayoutItem> ItemsOf(const LayoutGroup& group, Orientation axis) {
    std::vector<LayoutItem> items;
    items.reserve(group.Object().Children().size());
    for (SceneObject* child : group.Object().Children()) {
        if (child->IsActiveSelf()) {
            if (const LayoutItem item(RectTransform::Of(*child), axis); !item.IsIgnored) {
                items.push_back(item);
            }
        }
    }
    return items;
}

float Gaps(std::size_t count, float spacing) {
    return count > 1 ? static_cast<float>(count - 1) * spacing : 0;
}

float Spare(std::span<const LayoutItem> items, float room) {
    for (const LayoutItem& item : items) {
        room -= item.Size;
    }
    return room;
}

/// Sizes the items of a line to `room`, as far as they give.
void Share(std::span<LayoutItem> items, Orientation axis, float room) {
    float weights = 0;
    float give = 0;
    for (LayoutItem& item : items) {
        // Stretched items start from their minimum and grow; hugging ones start from their wish
        // and shrink.
        item.Size = item.Mode == Sizing::Stretched ? item.Min : item.Wanted(axis);
        weights += item.Mode == Sizing::Stretched ? item.Weight : 0;
        give += item.Mode == Sizing::Hugging ? item.Size - item.Min : 0;
    }
    const float spare = Spare(items, room);
    for (LayoutItem& item : items) {
        if (spare > 0 && item.Mode == Sizing::Stretched && weights > 0) {
            // With 200 to spare, weights of 1 and 3 and no minimum, the items get 50 and 150. What
            // an item cannot take because of its Max stays unused.
            item.Size = std::min(item.Min + spare * item.Weight / weights, item.Max);
        } else if (spare < 0 && item.Mode == Sizing::Hugging && give > 0) {
            // Items give in proportion to what they have above their minimum. Sizes of 100 and
            // 200, both with a minimum of 50, in a room of 200 lack 100 of the 200 they can give,
            // and become 75 and 125. Below the minimums the line overflows.
            item.Size -= (item.Size - item.Min) * std::min(-spare / give, 1.0f);
        }
    }
}

/// Places items one after another in a block of `length`: to the right, or downwards.
class Run {
public:
    Run(const Rect& inner, Vec2 alignment, Orientation axis, float length)
        : _axis(axis), _length(length), _min(inner.Min[axis] + (inner.Size()[axis] - length) * alignment[axis]) {}

    void Place(RectTransform& rect, float offset, float size) const {
        // The y axis points up while offsets count from the top: in a block of 200, an item of 50
        // at offset 0 starts at 150.
        rect.Place(_axis, _min + (_axis == Horizontal ? offset : _length - offset - size), size);
    }

private:
    Orientation _axis;
    float _length;
    float _min;
};

void LayOut(RectTransform& rect, Orientation axis, bool isInGroup) {
    // In a group the parent's Arrange has already set the size, which may be less than the wish;
    // setting it here would undo that. An ignored item gets no size from the group and so does it
    // itself.
    if (const LayoutItem item(rect, axis); item.Mode == Sizing::Hugging && (!isInGroup || item.IsIgnored)) {
        rect.SetSize(axis, item.Wanted(axis));
    }
    const auto children = rect.Object().Children();
    bool isGroup = false;
    for (CanvasElement* element : rect.Elements()) {
        if (element->IsEnabled()) {
            element->Arrange(axis);
            // A disabled group does not count, so its hugging children size themselves.
            isGroup = isGroup || (!children.empty() && dynamic_cast<LayoutGroup*>(element));
        }
    }
    for (SceneObject* child : children) {
        if (child->IsActiveSelf()) {
            LayOut(RectTransform::Of(*child), axis, isGroup);
        }
    }
}

} // namespace

float Layout::PreferredSize(RectTransform& rect, Orientation axis) {
    float size = 0;
    for (const CanvasElement* element : rect.Elements()) {
        // The largest wish counts, not the sum, as the elements share one rectangle.
        size = element->IsEnabled() ? std::max(size, element->PreferredSize(axis)) : size;
    }
    return size;
}

void Layout::Rebuild(RectTransform& rect) {
    // The whole tree gets its widths first, because heights depend on them: a wrapping label
    // counts its lines and a grid its columns at the present width.
    LayOut(rect, Horizontal, false);
    LayOut(rect, Vertical, false);
}

void LayoutElement::Describe(Fingerprint& print) const {
    print.Add(std::array{HugWidth, HugHeight, IgnoreLayout}, MinSize, MaxSize, Weight);
}

void LinearLayout::Describe(Fingerprint& print) const {
    print.Add(Padding, Alignment, Direction, Spacing);
}

float LinearLayout::PreferredSize(Orientation axis) const {
    const auto items = ItemsOf(*this, axis);
    // Items of 40 and 60 with a spacing of 6 want 106 along the direction and 60 across it, before
    // padding.
    float size = axis == Direction ? Gaps(items.size(), Spacing) : 0;
    for (const LayoutItem& item : items) {
        size = axis == Direction ? size + item.Wanted(axis) : std::max(size, item.Wanted(axis));
    }
    return size + Padding.Total()[axis];
}

void LinearLayout::Arrange(Orientation axis) {
    const Rect inner = Padding.Inside(Transform().LocalRect());
    const float room = std::max(inner.Size()[axis], 0.0f);
    auto items = ItemsOf(*this, axis);
    if (axis != Direction) {
        for (LayoutItem& item : items) {
            // Across the direction each item has the whole room to itself: a stretched one fills
            // it, a hugging one shrinks to it, and a fixed one keeps its size.
            Share({&item, 1}, axis, room);
            Run(inner, Alignment, axis, item.Size).Place(*item.Transform, 0, item.Size);
        }
        return;
    }
    const float gaps = Gaps(items.size(), Spacing);
    Share(items, axis, room - gaps);
    // The length is that of the items and their gaps, so the alignment moves the line as one block
    // when room is left over.
    const Run run(inner, Alignment, axis, room - Spare(items, room - gaps));
    float offset = 0;
    for (const LayoutItem& item : items) {
        run.Place(*item.Transform, offset, item.Size);
        offset += item.Size + Spacing;
    }
}

void GridLayout::Describe(Fingerprint& print) const {
    print.Add(Padding, Alignment, CellSize, Spacing, Columns, StretchCells);
}

int GridLayout::ColumnCount() const {
    // One spacing is added because the last column has no gap after it: 320 wide with cells of 100
    // and a spacing of 10 gives 330 / 110 = 3 columns.
    const float room = Transform().Size().x - Padding.Total().x + Spacing.x;
    // The small addition keeps rounding errors from losing a column that just fits. The result is
    // at least 1, which the divisions by it rely on.
    return Columns > 0 ? Columns : std::max(1, FloorToInt(room / (CellSize.x + Spacing.x) + 1e-3f));
}

float GridLayout::PreferredSize(Orientation axis) const {
    const std::size_t items = ItemsOf(*this, axis).size();
    const auto columns = static_cast<std::size_t>(ColumnCount());
    // Without fixed Columns the wish is for a single row, since the present count follows from the
    // very width being asked for. Rows are rounded up: 7 items in 3 columns need 3.
    const std::size_t count = axis == Horizontal ? (Columns > 0 ? columns : items) : (items + columns - 1) / columns;
    return static_cast<float>(count) * CellSize[axis] + Gaps(count, Spacing[axis]) + Padding.Total()[axis];
}

void GridLayout::Arrange(Orientation axis) {
    const Rect inner = Padding.Inside(Transform().LocalRect());
    const auto items = ItemsOf(*this, axis);
    const auto columns = static_cast<std::size_t>(ColumnCount());
    // Counts all columns even if there are fewer items, so a short row starts at the block's left
    // edge.
    const std::size_t count = axis == Horizontal ? columns : (items.size() + columns - 1) / columns;
    const float gaps = Gaps(count, Spacing[axis]);
    const float cell =
        axis == Horizontal && StretchCells ? (inner.Width() - gaps) / static_cast<float>(count) : CellSize[axis];
    const Run run(inner, Alignment, axis, static_cast<float>(count) * cell + gaps);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // In 3 columns, item 7 goes to column 1 and row 2, both counted from 0.
        const std::size_t place = axis == Horizontal ? i % columns : i / columns;
        run.Place(*items[i].Transform, static_cast<float>(place) * (cell + Spacing[axis]), cell);
    }
}

} // namespace kovar
