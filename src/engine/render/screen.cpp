/*
 * Keeps the current engine's drawing state in one ScreenState and serves every Screen function
 * from it. Requests that need a window go on to its display; without one they do nothing or give
 * an empty image, while size, quality and the drawing switch are still stored.
 */
#include "engine/render/screen.h"

#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/scene/per_engine.h"

#include <algorithm>

namespace kovar {
namespace {

constexpr int HighestQuality = 2;

ScreenState& State() {
    return EngineService<ScreenState>();
}

} // namespace

void ScreenState::TakeSize(int width, int height) {
    // Empty and unchanged sizes are ignored, so neither dimension drops to 0, and Resized is
    // raised only for a real change, after both are stored.
    if (width > 0 && height > 0 && (width != Width || height != Height)) {
        Width = width;
        Height = height;
        Resized.RaiseGuarded();
    }
}

int Screen::Width() {
    return State().Width;
}

int Screen::Height() {
    return State().Height;
}

float Screen::Dpi() {
    return State().Dpi;
}

void Screen::SetSize(int width, int height) {
    if (HasWindow()) {
        State().Display->Resize(width, height);
    }
    State().TakeSize(width, height);
}

Event<>& Screen::Resized() {
    return State().Resized;
}

bool Screen::HasWindow() {
    return State().Display != nullptr;
}

void Screen::SetNeverSleeps(bool neverSleeps) {
    if (HasWindow()) {
        State().Display->SetNeverSleeps(neverSleeps);
    }
}

int Screen::QualityLevel() {
    return State().QualityLevel;
}

void Screen::SetQualityLevel(int level) {
    State().QualityLevel = std::clamp(level, 0, HighestQuality);
}

void Screen::SetDrawing(bool drawing) {
    State().IsDrawing = drawing;
}

Image Screen::Capture(int scale) {
    return HasWindow() ? State().Display->CaptureFrame(Width() * scale, Height() * scale) : Image();
}

const FrameStatistics& Screen::Statistics() {
    return State().Statistics;
}

} // namespace kovar
