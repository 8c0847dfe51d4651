#pragma once

#include "engine/render/gl/gl_program.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"

#include <map>
#include <optional>

namespace kovar {

class DrawList;
class Mesh;

enum class DepthMode { Off, Test, TestAndWrite };
enum class Culling { None, Back, Front };

struct RasterState {
    BlendMode Blend = BlendMode::Opaque;
    DepthMode Depth = DepthMode::Off;
    Culling Cull = Culling::None;
    /// Pushes depth away from the eye by this many times the slope.
    float DepthBias = 0;

    bool operator==(const RasterState&) const = default;
};

/// The current OpenGL context: it sends textures, meshes and shaders when they are first used, and spares the driver
/// changes of state that change nothing.
class GlDevice : public Tracked {
public:
    GlDevice();

    /// Whether the processor draws the pixels.
    bool IsSoftware() const { return _isSoftware; }

    GlProgram& Use(ShaderKind kind, unsigned features);
    void Apply(const RasterState& state);
    void Bind(TextureSlot slot, const Texture& texture);
    void Bind(TextureSlot slot, GLuint texture, GLenum target = GL_TEXTURE_2D);
    void SetView(const ViewUniforms& view);
    void SetSkin(std::span<const Mat4> bones);

    /// Draws `count` submeshes from `submesh` on in one call.
    void Draw(const Mesh& mesh, size_t submesh, size_t count = 1);
    /// Makes the list's vertices the current ones.
    void Bind(const DrawList& list);
    /// One triangle over the whole target, for a Screen shader.
    void CoverTarget();

    FrameStatistics Statistics;

private:
    GlObject _viewBlock;
    GlObject _skinBlock;
    GlObject _noVertices;
    std::map<std::pair<ShaderKind, unsigned>, GlProgram> _programs;
    const GlProgram* _program = nullptr;
    std::optional<RasterState> _raster;
    std::vector<glm::mat3x4> _packedSkin;
    /// What the skin block holds; none before the first upload.
    std::optional<std::vector<Mat4>> _sentSkin;
    bool _isSoftware = false;
    static constexpr int FlushEveryTriangles = 12000;
    int _unflushedTriangles = 0;
};

} // namespace kovar
