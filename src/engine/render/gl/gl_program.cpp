/*
 * Compiles and links a shader variant, ties its samplers and uniform blocks to fixed slots, and
 * skips uniform uploads that would repeat the last values.
 */
#include "engine/render/gl/gl_program.h"

#include <cstring>

namespace kovar {
namespace {

template <class GetStatus, class GetLog>
void ThrowUnless(GLenum status, GLuint object, GetStatus getStatus, GetLog getLog) {
    GLint succeeded = GL_FALSE;
    getStatus(object, status, &succeeded);
    if (!succeeded) {
        // A longer log is cut to 2047 characters and a closing zero.
        std::array<char, 2048> log{};
        getLog(object, log.size(), nullptr, log.data());
        throw std::runtime_error(std::string("The graphics driver refused a shader: ") + log.data());
    }
}

} // namespace

GlProgram::GlProgram(const Tracked& context, const ShaderSource& source) : _program(GlKind::Program, context) {
    Attach(GL_VERTEX_SHADER, source.Vertex);
    Attach(GL_FRAGMENT_SHADER, source.Fragment);
    glLinkProgram(_program);
    ThrowUnless(GL_LINK_STATUS, _program, glGetProgramiv, glGetProgramInfoLog);

    // glUniform1i writes to the program in use, so this has to precede the loop.
    glUseProgram(_program);
    for (size_t slot = 0; slot < SamplerNames.size(); ++slot) {
        // Names that a variant lacks give location -1, which OpenGL ignores.
        glUniform1i(glGetUniformLocation(_program, SamplerNames[slot]), static_cast<GLint>(slot));
    }
    for (GLuint slot = 0; slot < BlockNames.size(); ++slot) {
        if (const GLuint block = glGetUniformBlockIndex(_program, BlockNames[slot]); block != GL_INVALID_INDEX) {
            glUniformBlockBinding(_program, block, slot);
        }
    }
    _vertexValues.Location = glGetUniformLocation(_program, "vertexValues");
    _fragmentValues.Location = glGetUniformLocation(_program, "fragmentValues");
}

void GlProgram::Attach(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(_program, shader);
    // Deletion waits until the shader is detached or its program goes, so the status can still be
    // read below, and nothing is left behind if that throws.
    glDeleteShader(shader);
    ThrowUnless(GL_COMPILE_STATUS, shader, glGetShaderiv, glGetShaderInfoLog);
}

void GlProgram::UniformArray::Set(std::span<const std::byte> values) {
    // Uniform values belong to the program, so Sent stays true while other programs are in use. A
    // location of -1 means that the variant lacks the array.
    if (Location < 0 || (Sent.size() == values.size() && std::memcmp(Sent.data(), values.data(), Sent.size()) == 0)) {
        return;
    }
    Sent.assign(values.begin(), values.end());
    glUniform4fv(Location, static_cast<GLsizei>(values.size() / sizeof(Vec4)),
                 reinterpret_cast<const GLfloat*>(values.data()));
}

} // namespace kovar
