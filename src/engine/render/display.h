#pragma once

#include "engine/render/screen.h"

#include <span>

namespace kovar {

class Camera;
class Renderer;

/// What can draw: the window, as the rest of the engine sees it.
class IDisplay {
public:
    virtual ~IDisplay() = default;

    virtual void Resize(int width, int height) = 0;
    virtual void SetNeverSleeps(bool neverSleeps) = 0;
    virtual Image CaptureFrame(int width, int height) = 0;
    /// With `only` given, nothing else is drawn and the scene's lighting gives way to the default.
    virtual Image CaptureCamera(const Camera& camera, int width, int height, std::span<Renderer* const> only) = 0;
};

/// The state behind Screen, as an EngineService. Only the window writes to it directly.
struct ScreenState {
    IDisplay* Display = nullptr;
    int Width = 1280;
    int Height = 720;
    float Dpi = 0;
    int QualityLevel = 1;
    bool IsDrawing = true;
    FrameStatistics Statistics;
    Event<> Resized;

    void TakeSize(int width, int height);
};

} // namespace kovar
