/*
 * Redraws a frame with blur or depth of field. Blurred copies the frame, shrinks the copy to a
 * half and then a quarter, and smears it sideways and upward; Blur then covers the frame with that
 * picture, while Focus blends it in by depth. The four targets are kept between calls and shared
 * by both effects, so a returned picture holds until the next call.
 */
#include "engine/render/gl/effects_pass.h"

#include "engine/render/camera.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/image_effects.h"

namespace kovar {
namespace {

constexpr float HeightsPerBlurSize = 0.0025f;
constexpr float FocusReach = 0.009f;
/// How blurred what is infinitely far would be at an aperture of 1; 1 is fully.
constexpr float FocusStrength = 8;

} // namespace

void EffectsPass::Blur(const Framebuffer& frame, const BlurEffect& effect) {
    if (effect.BlurSize > 0 && effect.Iterations > 0) {
        const GLuint blurred =
            Blurred(frame, GL_COLOR_BUFFER_BIT, effect.BlurSize * HeightsPerBlurSize, effect.Iterations);
        frame.Enter();
        // Blurred has left blending and depth off, so the picture replaces the frame's colours.
        _device.Use(ShaderKind::Screen, 0);
        _device.Bind(TextureSlot::Main, blurred);
        _device.CoverTarget();
    }
}

void EffectsPass::Focus(const Framebuffer& frame, const Camera& camera, const DepthOfField& effect) {
    if (camera.Orthographic || effect.Aperture <= 0) {
        return;
    }
    const GLuint blurred = Blurred(frame, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, FocusReach, 1);
    // The blur is strength * (1 - focus / distance), where 1 / distance runs from 1 / near to 1 / far with the depth.
    const float strength = FocusStrength / effect.Aperture;
    // With aperture 2, focus at 10 and clip planes at 1 and 100, strength is 4, atNear is -36 and
    // atFar 3.6; the line between them crosses 0 at distance 10.
    const float atNear = strength * (1 - effect.FocusDistance / camera.NearClip);
    const float atFar = strength * (1 - effect.FocusDistance / camera.FarClip);
    frame.Enter();
    _device.Use(ShaderKind::Screen, ShaderFeature::Focusing).SetFragmentValues(Vec4(atFar - atNear, atNear, 0, 0));
    _device.Bind(TextureSlot::Main, blurred);
    _device.Bind(TextureSlot::Second, _copy->DepthTexture());
    _device.Apply({.Blend = BlendMode::Alpha});
    _device.CoverTarget();
}

GLuint EffectsPass::Blurred(const Framebuffer& frame, GLbitfield what, float reach, int iterations) {
    const auto target = [&](std::optional<RenderTarget>& kept, int divisor) {
        const TargetKind kind = divisor == 1 ? TargetKind::ColorAndDepth : TargetKind::Color;
        return RenderTarget::Reuse(kept, _device, kind, glm::max(frame.Size / divisor, 1)).Frame();
    };
    const Framebuffer copy = target(_copy, 1);
    const Framebuffer half = target(_half, 2);
    const Framebuffer small = target(_small, 4);
    const Framebuffer scratch = target(_scratch, 4);
    frame.CopyTo(copy, what);
    // Each halving averages neighbouring pixels, where a single linear step to a quarter would
    // skip some.
    copy.CopyTo(half);
    half.CopyTo(small);

    GlProgram& program = _device.Use(ShaderKind::Screen, ShaderFeature::Blurring);
    _device.Apply({});
    const auto smear = [&](const RenderTarget& from, const Framebuffer& to, Vec2 along) {
        to.Enter();
        _device.Bind(TextureSlot::Main, from.ColorTexture());
        program.SetFragmentValues(Vec4(along, 0, 0));
        _device.CoverTarget();
    };
    for (int iteration = 0; iteration < iterations; ++iteration) {
        // Scaled by height over width, the sideways reach spans as many pixels as the upward one:
        // at 1600x800, 0.01 becomes 0.005, and both are 8 pixels.
        smear(*_small, scratch, {reach * frame.Size.y / frame.Size.x, 0});
        smear(*_scratch, small, {0, reach});
    }
    return _small->ColorTexture();
}

} // namespace kovar
