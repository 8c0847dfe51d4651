#pragma once

#include "engine/core/handle.h"

#include <GLES3/gl3.h>

namespace kovar {

enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

/// Owns one OpenGL name. It may outlive its context, which then has taken the object with it.
class GlObject {
public:
    GlObject(GlKind kind, const Tracked& context);
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    ~GlObject();

    operator GLuint() const { return _name; }
    bool IsLost() const { return _context.expired(); }

private:
    GlKind _kind;
    GLuint _name = 0;
    Lifetime _context;
};

/// Sets how the texture that is bound to `target` is sampled.
void SetSampling(GLenum target, GLint shrinking, GLint enlarging, GLint wrap = GL_CLAMP_TO_EDGE);

/// A byte offset into the bound buffer, in the form that OpenGL wants it.
inline const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

} // namespace kovar
