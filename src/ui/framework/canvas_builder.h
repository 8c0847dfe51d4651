#pragma once

#include "engine/canvas/canvas.h"
#include "engine/core/color.h"

namespace kovar {

class CanvasGroupFader;

struct CanvasSetup {
    CanvasRenderMode RenderMode = CanvasRenderMode::Overlay;
    int SortOrder = 100;
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 ReferenceResolution{1920, 1080};
    ScreenMatchMode MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height.
    float MatchWidthOrHeight = 1;
};

struct PopUpBackgroundSetup {
    kovar::Color Color = Colors::Black.WithAlpha(0.8f);
    /// Of a whole fade.
    float Seconds = 1;
};

namespace CanvasBuilder {
/// On a new root object.
Canvas& CreateCanvas(const CanvasSetup& setup);
} // namespace CanvasBuilder

namespace PopUpBackgroundBuilder {
/// On a new root object. It covers whatever parent it gets, and keeps the pointer from all that is behind it.
CanvasGroupFader& MakePopUpBackground(const PopUpBackgroundSetup& setup);
} // namespace PopUpBackgroundBuilder

} // namespace kovar
