/*
 * Draws a frame in layers: cameras in rising Depth, each followed by the draw lists in front of
 * it, and at the end the lists over all. The cameras share a stage, which is the output itself, an
 * off-screen target or a multisampled one; the last is resolved off screen before it reaches the
 * output. CaptureFrame takes the same path into a target of its own, while CaptureCamera draws one
 * camera with neither stage nor lists.
 */
#include "engine/render/gl/frame_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/driver_time.h"
#include "engine/render/image_effects.h"
#include "engine/render/roster.h"

#include <algorithm>

namespace kovar {
namespace {

template <class Effect>
const Effect* EnabledEffect(const Camera& camera) {
    const Handle<Effect> effect = camera.GetComponent<Effect>();
    return effect && effect->IsEnabled() ? effect.Get() : nullptr;
}

void ClearTarget(GlDevice& device, const Framebuffer& target, float alpha) {
    target.Enter();
    // glClear obeys the depth mask, so depth writing must be on or the old depth would stay.
    device.Apply({.Depth = DepthMode::TestAndWrite});
    glClearColor(0, 0, 0, alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Blending onto a transparent target leaves colours multiplied by their alpha; dividing undoes it,
// so 0.25 at alpha 0.5 becomes 0.5 again. Alpha 0 cannot be divided by, and 255 needs no change.
void Unpremultiply(Image& image) {
    for (Color32& pixel : image.Pixels()) {
        if (pixel.A != 0 && pixel.A != 255) {
            const Color color = pixel.ToColor();
            pixel = (color * (1 / color.A)).WithAlpha(color.A);
        }
    }
}

// The batch's list must be bound already, since FirstIndex counts within the bound index buffer.
void DrawBatchOf(GlDevice& device, const DrawBatch& batch, Vec2 targetSize) {
    const auto& [source, clip, mask] = batch.State;
    GlProgram& program =
        device.Use(ShaderKind::Flat, (source ? ShaderFeature::Textured : 0) | (mask ? ShaderFeature::Masked : 0));
    program.SetVertexValues(Vec4(Screen::Size(), 0, 0));
    if (source) {
        device.Bind(TextureSlot::Main, *source);
    }
    if (mask) {
        const Vec2 half = mask->Area.Size() * 0.5f;
        // The radius is capped at half the shorter side: an area of 100 by 20 with radius 30 gets
        // 10.
        program.SetFragmentValues(
            std::array{Vec4(mask->Area.Center(), half), Vec4(std::min({mask->Radius, half.x, half.y}))});
    }
    if (clip) {
        // A screen 800 wide on a target 1600 wide puts x 100 at pixel 200. Rounding corners rather
        // than sizes lets adjoining clips meet without gap or overlap.
        const auto toPixel = [&](Vec2 point) {
            return glm::ivec2(glm::round(glm::clamp(point / Screen::Size(), 0.0f, 1.0f) * targetSize));
        };
        const glm::ivec2 corner = toPixel(clip->Min);
        // A clip whose corners are reversed becomes empty; glScissor refuses a negative size.
        const glm::ivec2 size = glm::max(toPixel(clip->Max) - corner, 0);
        glEnable(GL_SCISSOR_TEST);
        glScissor(corner.x, corner.y, size.x, size.y);
    }
    {
        const DriverTime::Scope inDriver;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
                       BufferOffset(batch.FirstIndex * sizeof(std::uint32_t)));
    }
    // Left on, the scissor would also cut later clears and blits.
    glDisable(GL_SCISSOR_TEST);
    ++device.Statistics.CanvasDrawCalls;
}

} // namespace

void FrameRenderer::DrawToWindow(int width, int height) {
    DrawFrame({0, {width, height}});
}

Image FrameRenderer::CaptureFrame(int width, int height) {
    const RenderTarget target(_device, TargetKind::ColorAndDepth, {width, height});
    DrawFrame(target.Frame());
    Image image = target.Frame().Read();
    for (Color32& pixel : image.Pixels()) {
        pixel.A = 255;
    }
    return image;
}

Image FrameRenderer::CaptureCamera(const Camera& camera, int width, int height, std::span<Renderer* const> only) {
    const RenderTarget target(_device, TargetKind::ColorAndDepth, {width, height});
    ClearTarget(_device, target.Frame(), 0);
    DrawCamera(camera, target.Frame(), only);
    Image image = target.Frame().Read();
    Unpremultiply(image);
    return image;
}

RenderQuality FrameRenderer::Quality() const {
    return RenderQuality::Of(Screen::QualityLevel(), _device.IsSoftware());
}

void FrameRenderer::DrawFrame(const Framebuffer& output) {
    _device.Statistics = {};
    _cameras.clear();
    for (const Camera* camera : Roster<Camera>::All()) {
        // Inserting after equal depths keeps roster order among them: depths 0, 1, 0 are drawn as
        // first, third, second.
        _cameras.insert(std::ranges::upper_bound(_cameras, camera->Depth, {}, &Camera::Depth), camera);
    }

    Framebuffer stage = Stage(output);
    // If the first camera does not clear colour, pixels of an earlier frame would show through.
    if (_cameras.empty() || _cameras[0]->Clear == ClearMode::DepthOnly || _cameras[0]->Clear == ClearMode::Nothing) {
        ClearTarget(_device, stage, 1);
    }
    for (const Camera* camera : _cameras) {
        DrawCamera(*camera, stage);
        DrawLists(camera, stage);
    }
    if (_multisampled && stage.Name == _multisampled->Frame().Name) {
        // Samples resolve only into the very same format, and the window's is not ours to choose.
        const Framebuffer resolved =
            RenderTarget::Reuse(_offScreen, _device, TargetKind::ColorAndDepth, output.Size).Frame();
        stage.CopyTo(resolved);
        stage = resolved;
    }
    if (stage.Name != output.Name) {
        stage.CopyTo(output);
    }
    DrawLists(nullptr, output);
    EngineService<ScreenState>().Statistics = _device.Statistics;
}

Framebuffer FrameRenderer::Stage(const Framebuffer& output) {
    const RenderQuality quality = Quality();
    if (quality.Multisampling && !_cameras.empty()) {
        return RenderTarget::Reuse(_multisampled, _device, TargetKind::Multisampled, output.Size).Frame();
    }
    // DrawFrame tells a multisampled stage by this target, so it goes when unused, and its memory
    // with it.
    _multisampled.reset();
    const auto hasEffect = [&](const Camera* camera) {
        // These tests must match those in DrawCamera, or an effect would run straight on the
        // output.
        return EnabledEffect<BlurEffect>(*camera) || (quality.Focusing && EnabledEffect<DepthOfField>(*camera));
    };
    return std::ranges::any_of(_cameras, hasEffect)
               ? RenderTarget::Reuse(_offScreen, _device, TargetKind::ColorAndDepth, output.Size).Frame()
               : output;
}

void FrameRenderer::DrawCamera(const Camera& camera, const Framebuffer& target, std::span<Renderer* const> only) {
    const RenderQuality quality = Quality();
    _scene.Draw(camera, target, quality, only);
    // Focus comes first, as it needs a sharp frame to blend with; Blur would take that away.
    if (const auto* focus = EnabledEffect<DepthOfField>(camera); focus && quality.Focusing) {
        _effects.Focus(target, camera, *focus);
    }
    if (const auto* blur = EnabledEffect<BlurEffect>(camera)) {
        _effects.Blur(target, *blur);
    }
}

void FrameRenderer::DrawLists(const Camera* camera, const Framebuffer& target) {
    target.Enter();
    _device.Apply({.Blend = BlendMode::Alpha});
    for (const Handle<DrawList>& list : DrawList::Visible()) {
        if (list->InFrontOf == camera && !list->Batches().empty()) {
            _device.Bind(*list);
            for (const DrawBatch& batch : list->Batches()) {
                DrawBatchOf(_device, batch, target.Size);
            }
        }
    }
}

} // namespace kovar
