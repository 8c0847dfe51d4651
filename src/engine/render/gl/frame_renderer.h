#pragma once

#include "engine/render/gl/effects_pass.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/scene_pass.h"

namespace kovar {

/// Draws the current engine's cameras and draw lists with the current OpenGL context, which must outlive it.
class FrameRenderer {
public:
    FrameRenderer() : _scene(_device), _effects(_device) {}

    void DrawToWindow(int width, int height);
    /// Waits until all that has been drawn is pixels.
    void Finish() const { glFinish(); }
    Image CaptureFrame(int width, int height);
    Image CaptureCamera(const Camera& camera, int width, int height, std::span<Renderer* const> only);

private:
    RenderQuality Quality() const;
    void DrawFrame(const Framebuffer& output);
    /// Where the cameras draw: `output` itself if that will do.
    Framebuffer Stage(const Framebuffer& output);
    void DrawCamera(const Camera& camera, const Framebuffer& target, std::span<Renderer* const> only = {});
    /// The lists in front of a camera, or with null those over all.
    void DrawLists(const Camera* camera, const Framebuffer& target);

    GlDevice _device;
    ScenePass _scene;
    EffectsPass _effects;
    std::optional<RenderTarget> _multisampled;
    std::optional<RenderTarget> _offScreen;
    std::vector<const Camera*> _cameras;
};

} // namespace kovar
