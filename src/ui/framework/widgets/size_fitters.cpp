/*
 * Sizes or scales rectangles by their content, by another rectangle or by their parent. The
 * fitters treat each axis apart, and an axis that is not chosen keeps its size. Containers and
 * labels change only on a call of UpdateSize, while SourceSizeFitter and AspectRatioScaler work in
 * every Update.
 */
#include "ui/framework/widgets/size_fitters.h"

#include "engine/canvas/label.h"
#include "engine/canvas/layout.h"

#include <algorithm>

namespace kovar {

namespace {

bool Fits(FitModes mode, Orientation axis) {
    return mode != (axis == Horizontal ? FitModes::Vertical : FitModes::Horizontal);
}

// Widths of 100, 50 and 80 give 230 if they add up, else 100. Inactive children and those without
// a rectangle do not count; if none is left, the size is 0.
float ChildrenSize(const RectTransform& container, Orientation axis, bool addUp) {
    float size = 0;
    for (const SceneObject* child : container.Object().Children()) {
        if (const RectTransform* rect = RectTransform::Find(child); rect && child->IsActiveSelf()) {
            size = addUp ? size + rect->SizeDelta[axis] : std::max(size, rect->SizeDelta[axis]);
        }
    }
    return size;
}

} // namespace

void ContainerSizeFitter::UpdateSize(RectTransform& container, bool usePreferedSize) const {
    for (const Orientation axis : {Horizontal, Vertical}) {
        if (Fits(FitMode, axis)) {
            const bool along = axis == ChildAlignment;
            container.SizeDelta[axis] = along && usePreferedSize && FitMode != FitModes::Both
                                            ? Layout::PreferredSize(container, axis)
                                            : ChildrenSize(container, axis, along);
        }
    }
}

void LabelSizeFitter::UpdateSize(Label& label) const {
    for (const Orientation axis : {Horizontal, Vertical}) {
        if (Fits(FitMode, axis)) {
            // The width is set first, so with Both the height is asked for at the new width.
            label.Transform().SetSize(axis, label.PreferredSize(axis));
        }
    }
}

void SourceSizeFitter::Update() {
    for (const Orientation axis : {Horizontal, Vertical}) {
        if ((axis == Horizontal ? HorizontalFit : VerticalFit) == FitMode::SourceSize) {
            RectTransform::Of(Object()).SetSize(axis, Layout::PreferredSize(*Source, axis));
        }
    }
}

void RectRebuilder::Rebuild() {
    Layout::Rebuild(*Target);
}

// Start and OnEnable both come here, and Mode lets only one of them through.
void RectRebuilder::RebuildIf(Modes moment) {
    if (Mode != moment) {
        return;
    }
    StartRoutine([this]() -> Routine {
        if (Delayed) {
            co_await EndOfFrame{};
        }
        Rebuild();
    });
}

void AspectRatioScaler::Update() {
    if (const RectTransform* parent = RectTransform::Find(Object().Parent())) {
        const Vec2 ratio = parent->Size() / Vec2(TargetWidth, TargetHeight);
        // With a target of 1920 by 1080, a parent of 960 by 1080 gives 0.5, from the width. One of
        // 2400 by 1080 has a width ratio of 1.25, so the height decides and gives 1.
        const float scale = ratio.x <= 1 ? ratio.x : ratio.y;
        Object().SetLocalScale({scale, scale, 1});
    }
}

} // namespace kovar
