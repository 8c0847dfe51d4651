#pragma once

#include "engine/canvas/rect_transform.h"

namespace kovar {

class Label;

enum class FitModes { Horizontal, Vertical, Both };
/// The axis along which a container's children stand.
using ChildAlignmentModes = Orientation;

/// On request, sizes a container to its active children, with no spacing or padding.
class ContainerSizeFitter : public Component {
public:
    FitModes FitMode = FitModes::Horizontal;
    /// Along this axis the children's sizes add up; across it the largest counts.
    ChildAlignmentModes ChildAlignment = Horizontal;

    /// With `usePreferedSize`, a fit along the children and no other takes the layout's preferred size instead.
    void UpdateSize(RectTransform& container, bool usePreferedSize = false) const;
};

/// On request, sizes a label to its text.
class LabelSizeFitter : public Component {
public:
    FitModes FitMode = FitModes::Horizontal;

    void UpdateSize(Label& label) const;
};

/// Every frame, gives its own rectangle the preferred size of another.
class SourceSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, SourceSize };

    Handle<RectTransform> Source;
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

private:
    void Update() override;
};

/// Lays a rectangle out when it starts, or whenever it is enabled.
class RectRebuilder : public Component {
public:
    enum class Modes { OnStart, OnEnable };

    Handle<RectTransform> Target;
    Modes Mode = Modes::OnStart;
    /// Waits for the end of the frame.
    bool Delayed = false;

    void Rebuild();

protected:
    void Start() override { RebuildIf(Modes::OnStart); }
    void OnEnable() override { RebuildIf(Modes::OnEnable); }

private:
    void RebuildIf(Modes moment);
};

/// Scales a panel of the target size by its parent's width or, if the parent is wider than that, by its height.
class AspectRatioScaler : public Component {
public:
    int TargetWidth = 1920;
    int TargetHeight = 1080;

private:
    void Update() override;
};

} // namespace kovar
