#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace kovar {

class Image;

struct FrameStatistics {
    int SceneDrawCalls = 0;
    int SceneTriangles = 0;
    int CanvasDrawCalls = 0;
    /// Draw lists that had changed and were sent to the device again.
    int CanvasUploads = 0;
};

/// What the current engine draws to. Without a window it is 1280x720 pixels that nobody sees.
namespace Screen {

/// In pixels, which on a dense display are more than the window's own units. Never 0.
int Width();
int Height();
inline Vec2 Size() {
    return {Width(), Height()};
}
/// Pixels per inch; 0 if unknown.
float Dpi();

/// Resizes the window if there is one. The new size holds at once.
void SetSize(int width, int height);
Event<>& Resized();

/// Whether anything can be drawn: false in a headless process.
bool HasWindow();
void SetNeverSleeps(bool neverSleeps);

/// 0 is the lowest and 2 the highest; 1 to begin with. Other values are clamped.
int QualityLevel();
void SetQualityLevel(int level);

/// While off, frames run without being drawn, which makes a long simulated run quick. Capture still draws.
void SetDrawing(bool drawing);
/// Draws all cameras and draw lists as they are now, `scale` times as large. Empty without a window.
Image Capture(int scale = 1);
/// Of the last frame that was drawn or captured.
const FrameStatistics& Statistics();

} // namespace Screen
} // namespace kovar
