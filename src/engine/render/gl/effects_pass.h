#pragma once

#include "engine/render/gl/render_target.h"

namespace kovar {

class BlurEffect;
class Camera;
class DepthOfField;

/// The effects that redraw a whole off-screen frame. Each leaves `frame` entered.
class EffectsPass {
public:
    explicit EffectsPass(GlDevice& device) : _device(device) {}

    void Blur(const Framebuffer& frame, const BlurEffect& effect);
    void Focus(const Framebuffer& frame, const Camera& camera, const DepthOfField& effect);

private:
    /// Copies `what` of the frame, and returns a small blurred picture of it. `reach` is in frame heights.
    GLuint Blurred(const Framebuffer& frame, GLbitfield what, float reach, int iterations);

    GlDevice& _device;
    std::optional<RenderTarget> _copy;
    std::optional<RenderTarget> _half;
    std::optional<RenderTarget> _small;
    std::optional<RenderTarget> _scratch;
};

} // namespace kovar
