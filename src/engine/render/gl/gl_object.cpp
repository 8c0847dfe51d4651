/*
 * Creates and deletes OpenGL objects by kind, and sets how textures are sampled.
 */
#include "engine/render/gl/gl_object.h"

namespace kovar {

GlObject::GlObject(GlKind kind, const Tracked& context) : _kind(kind), _context(context.GetLifetime()) {
    switch (_kind) {
    case GlKind::Buffer: glGenBuffers(1, &_name); break;
    case GlKind::VertexArray: glGenVertexArrays(1, &_name); break;
    case GlKind::Texture: glGenTextures(1, &_name); break;
    case GlKind::Framebuffer: glGenFramebuffers(1, &_name); break;
    case GlKind::Renderbuffer: glGenRenderbuffers(1, &_name); break;
    case GlKind::Program: _name = glCreateProgram(); break;
    }
}

GlObject::~GlObject() {
    // Once the context is gone, its names mean nothing, and in another context the same number may
    // belong to a different object, which deleting would destroy.
    if (IsLost()) {
        return;
    }
    switch (_kind) {
    case GlKind::Buffer: glDeleteBuffers(1, &_name); break;
    case GlKind::VertexArray: glDeleteVertexArrays(1, &_name); break;
    case GlKind::Texture: glDeleteTextures(1, &_name); break;
    case GlKind::Framebuffer: glDeleteFramebuffers(1, &_name); break;
    case GlKind::Renderbuffer: glDeleteRenderbuffers(1, &_name); break;
    case GlKind::Program: glDeleteProgram(_name); break;
    }
}

void SetSampling(GLenum target, GLint shrinking, GLint enlarging, GLint wrap) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, shrinking);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, enlarging);
    // The third axis has no effect on a 2D texture, but targets with depth need it.
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        glTexParameteri(target, axis, wrap);
    }
}

} // namespace kovar
