/*
 * Enters, copies and reads framebuffers, and builds off-screen ones whose storage depends on their
 * kind.
 */
#include "engine/render/gl/render_target.h"

#include "engine/render/gl/gl_device.h"

namespace kovar {
namespace {

constexpr GLsizei Samples = 4;

GlKind StorageOf(TargetKind kind) {
    return kind == TargetKind::Multisampled ? GlKind::Renderbuffer : GlKind::Texture;
}

} // namespace

void Framebuffer::Enter() const {
    glBindFramebuffer(GL_FRAMEBUFFER, Name);
    glViewport(0, 0, Size.x, Size.y);
}

void Framebuffer::CopyTo(const Framebuffer& target, GLbitfield what) const {
    // Enter binds the target for both reading and drawing, so the source must be bound for reading
    // after it. The target stays bound for drawing.
    target.Enter();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Name);
    // Depth copies and multisample resolves require GL_NEAREST, so both need equal sizes; linear
    // filtering serves colour that is scaled.
    glBlitFramebuffer(0, 0, Size.x, Size.y, 0, 0, target.Size.x, target.Size.y, what,
                      Size == target.Size ? GL_NEAREST : GL_LINEAR);
}

Image Framebuffer::Read() const {
    Image image(Size.x, Size.y);
    Enter();
    glReadPixels(0, 0, Size.x, Size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    return image;
}

RenderTarget::RenderTarget(GlDevice& device, TargetKind kind, glm::ivec2 size)
    : _framebuffer(GlKind::Framebuffer, device), _color(StorageOf(kind), device), _depth(StorageOf(kind), device),
      _size(size) {
    const auto attach = [&](GLenum attachment, GLuint storage, GLenum format, GLint filter) {
        if (kind == TargetKind::Multisampled) {
            glBindRenderbuffer(GL_RENDERBUFFER, storage);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, format, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, storage);
        } else {
            device.Bind(TextureSlot::Upload, storage);
            glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
            SetSampling(GL_TEXTURE_2D, filter, filter);
            glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, storage, 0);
        }
    };
    // The attachments go to the bound framebuffer, and it stays bound afterwards, so callers must
    // enter their own target again.
    Frame().Enter();
    if (kind == TargetKind::Shadow) {
        attach(GL_DEPTH_ATTACHMENT, _depth, GL_DEPTH_COMPONENT16, GL_LINEAR);
        // The depth texture is still bound from attach. Reading it through a shadow sampler yields
        // comparison results, which the linear filter blends.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    } else {
        attach(GL_COLOR_ATTACHMENT0, _color, GL_RGBA8, GL_LINEAR);
        if (kind != TargetKind::Color) {
            // Multisampled and plain targets share this format, without which their depth could
            // not be copied across.
            attach(GL_DEPTH_ATTACHMENT, _depth, GL_DEPTH_COMPONENT24, GL_NEAREST);
        }
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("The graphics driver cannot draw off screen at " + std::to_string(size.x) + "x" +
                                 std::to_string(size.y));
    }
}

RenderTarget& RenderTarget::Reuse(std::optional<RenderTarget>& kept, GlDevice& device, TargetKind kind,
                                  glm::ivec2 size) {
    // The kind is not compared, so each slot must be used with a single kind. A new size destroys
    // the old target, and a Framebuffer taken from it goes stale.
    return kept && kept->_size == size ? *kept : kept.emplace(device, kind, size);
}

} // namespace kovar
