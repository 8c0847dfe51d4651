#pragma once

#include "engine/render/gl/gl_object.h"
#include "engine/render/gl/shaders.h"

#include <span>
#include <vector>

namespace kovar {

/// A linked shader variant. Its loose uniforms are two arrays of vectors, which are sent only when they change.
class GlProgram {
public:
    /// Throws with the driver's log if the source is refused. Leaves the program in use.
    GlProgram(const Tracked& context, const ShaderSource& source);

    GLuint Name() const { return _program; }

    /// The program must be in use. `Values` is made of whole Vec4s.
    template <class Values>
    void SetVertexValues(const Values& values) {
        _vertexValues.Set(std::as_bytes(std::span(&values, 1)));
    }
    template <class Values>
    void SetFragmentValues(const Values& values) {
        _fragmentValues.Set(std::as_bytes(std::span(&values, 1)));
    }

private:
    struct UniformArray {
        GLint Location = -1;
        std::vector<std::byte> Sent;

        void Set(std::span<const std::byte> values);
    };

    void Attach(GLenum stage, const std::string& source);

    GlObject _program;
    UniformArray _vertexValues;
    UniformArray _fragmentValues;
};

} // namespace kovar
