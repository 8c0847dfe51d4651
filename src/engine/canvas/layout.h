#pragma once

#include "engine/canvas/canvas_element.h"

namespace kovar {

namespace Layout {

/// What the content of the rectangle would like: a label's text, a group's children with padding and spacing.
float PreferredSize(RectTransform& rect, Orientation axis);
/// Lays out the rectangle and all below it now. The canvas does so by itself after LateUpdate.
void Rebuild(RectTransform& rect);

} // namespace Layout

/// Says how a rectangle is sized. On each axis a rectangle is one of three things:
///
///   - hugging: it takes the preferred size of its content, inside a group or not;
///   - stretched, by its anchors: in a LinearLayout it takes the room that the others leave;
///   - otherwise fixed: it keeps its size.
class LayoutElement final : public CanvasElement {
public:
    bool HugWidth = false;
    bool HugHeight = false;
    /// Limits for a hugging size, and for a stretched one in a group.
    Vec2 MinSize;
    Vec2 MaxSize{1e6f};
    /// Its share of the room among stretched siblings.
    float Weight = 1;
    /// The parent's group leaves it alone.
    bool IgnoreLayout = false;

    void Describe(Fingerprint& print) const override;
};

/// Places the active children of its object, from the upper left.
class LayoutGroup : public CanvasElement {
public:
    Insets Padding;
    /// Where the children go when there is room to spare: (0, 0) is the lower left and (1, 1) the upper right.
    Vec2 Alignment{0, 1};
};

/// A row or a column. When the children do not fit, the hugging ones give way.
class LinearLayout final : public LayoutGroup {
public:
    Orientation Direction = Horizontal;
    float Spacing = 0;

    void Describe(Fingerprint& print) const override;
    float PreferredSize(Orientation axis) const override;
    void Arrange(Orientation axis) override;
};

/// Equal cells, filled row by row.
class GridLayout final : public LayoutGroup {
public:
    Vec2 CellSize{100};
    Vec2 Spacing;
    /// 0 for as many as fit.
    int Columns = 0;
    /// Widens or narrows the cells so that the columns span the whole width.
    bool StretchCells = false;

    void Describe(Fingerprint& print) const override;
    float PreferredSize(Orientation axis) const override;
    void Arrange(Orientation axis) override;

private:
    int ColumnCount() const;
};

} // namespace kovar
