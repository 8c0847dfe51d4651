#pragma once

#include "engine/render/gl/gl_object.h"
#include "engine/render/image.h"

#include <glm/vec2.hpp>

#include <optional>

namespace kovar {

class GlDevice;

/// Somewhere to draw; 0 is the window.
struct Framebuffer {
    GLuint Name = 0;
    glm::ivec2 Size;

    void Enter() const;
    /// Stretches to fit, unless this one is multisampled or depth is copied. Enters `target`.
    void CopyTo(const Framebuffer& target, GLbitfield what = GL_COLOR_BUFFER_BIT) const;
    /// The colours as they are stored: multiplied by their alpha. Not of a multisampled one.
    Image Read() const;
};

enum class TargetKind { Color, ColorAndDepth, Multisampled, Shadow };

/// An off-screen framebuffer and its storage, which are textures unless it is multisampled.
class RenderTarget {
public:
    RenderTarget(GlDevice& device, TargetKind kind, glm::ivec2 size);

    /// The target in `kept`, made anew unless it has that size.
    static RenderTarget& Reuse(std::optional<RenderTarget>& kept, GlDevice& device, TargetKind kind, glm::ivec2 size);

    Framebuffer Frame() const { return {_framebuffer, _size}; }
    GLuint ColorTexture() const { return _color; }
    GLuint DepthTexture() const { return _depth; }

private:
    GlObject _framebuffer;
    GlObject _color;
    GlObject _depth;
    glm::ivec2 _size;
};

} // namespace kovar
