/*
 * Sends programs, textures, geometry and uniform blocks to the current context and remembers what
 * it has sent. Textures, meshes and draw lists carry their own GPU copies, which are made at first
 * use, refreshed when stale and made anew if their context is gone. A draw relies on the program,
 * raster state, textures and blocks set before it. The remembered program and raster state hold as
 * long as other code leaves those settings of the context alone.
 */
#include "engine/render/gl/gl_device.h"

#include "engine/render/draw_list.h"
#include "engine/render/driver_time.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <span>

namespace kovar {
namespace {

// These values are the attribute locations, from 0 for PositionIn to 5 for GlossAndGlowIn, so a
// new order would feed the shaders' inputs differently.
enum Attribute : GLuint { PositionIn, NormalIn, UvIn, TintIn, BonesIn, GlossAndGlowIn };

struct GpuTexture {
    explicit GpuTexture(const Tracked& context) : Name(GlKind::Texture, context) {}

    GlObject Name;
};

struct GpuGeometry {
    explicit GpuGeometry(const Tracked& context)
        : Name(GlKind::VertexArray, context), Vertices(GlKind::Buffer, context), Indices(GlKind::Buffer, context) {}

    GlObject Name;
    GlObject Vertices;
    GlObject Indices;
    /// Where each submesh starts among the indices, how many it has, and the lowest and highest of them.
    struct Range {
        size_t First = 0;
        size_t Count = 0;
        std::uint32_t Lowest = 0;
        std::uint32_t Highest = 0;
    };
    std::vector<Range> Submeshes;
};

/// The objects in `copy`, and whether they are new: it had none, or only those of a context that is gone.
template <class Objects>
std::pair<Objects&, bool> ObjectsOf(const GpuCopy& copy, const Tracked& context) {
    // The cast checks nothing, so a copy must be used with the same Objects type throughout.
    const auto* existing = static_cast<const Objects*>(copy.Objects.get());
    const bool isNew = !existing || existing->Name.IsLost();
    if (isNew) {
        copy.Objects = std::make_shared<Objects>(context);
    }
    return {*static_cast<Objects*>(copy.Objects.get()), isNew};
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

template <class Record>
void Describe(Attribute attribute, GLint count, GLenum type, size_t offset) {
    // Tint bytes reach the shader as 0 to 1, with 255 as 1, while bone numbers keep their value: 3
    // stays 3.
    const bool normalised = type != GL_FLOAT && attribute != BonesIn;
    glEnableVertexAttribArray(attribute);
    // This records the buffer now bound to GL_ARRAY_BUFFER, so Send must come first.
    glVertexAttribPointer(attribute, count, type, normalised, sizeof(Record), BufferOffset(offset));
}

template <class Item>
void Send(GLenum target, GLuint buffer, std::span<const Item> items, GLenum usage) {
    const DriverTime::Scope inDriver;
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(items.size_bytes()), items.data(), usage);
}

// Expects the vertex array of `gpu` to be bound: the layout and the index buffer are stored in it.
void Upload(const MeshData& data, GpuGeometry& gpu, GLenum usage) {
    Send(GL_ARRAY_BUFFER, gpu.Vertices, std::span(data.Vertices), usage);
    Describe<Vertex>(PositionIn, 3, GL_FLOAT, offsetof(Vertex, Position));
    Describe<Vertex>(NormalIn, 3, GL_FLOAT, offsetof(Vertex, Normal));
    Describe<Vertex>(UvIn, 2, GL_FLOAT, offsetof(Vertex, Uv));
    Describe<Vertex>(TintIn, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, Tint));
    Describe<Vertex>(BonesIn, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, Bones));
    Describe<Vertex>(GlossAndGlowIn, 2, GL_UNSIGNED_BYTE, offsetof(Vertex, Gloss));

    gpu.Submeshes.clear();
    size_t first = 0;
    for (const std::vector<std::uint32_t>& submesh : data.Submeshes) {
        // Submeshes of 6, 12 and 3 indices start at 0, 6 and 18, which must match the joined order
        // sent below.
        gpu.Submeshes.push_back({.First = first, .Count = submesh.size()});
        GpuGeometry::Range& range = gpu.Submeshes.back();
        // minmax needs at least one element; an empty submesh keeps 0 and 0, which Draw passes
        // over.
        if (!submesh.empty()) {
            const auto [lowest, highest] = std::ranges::minmax(submesh);
            range.Lowest = lowest;
            range.Highest = highest;
        }
        first += submesh.size();
    }
    if (data.Submeshes.size() == 1) {
        Send(GL_ELEMENT_ARRAY_BUFFER, gpu.Indices, std::span(data.Submeshes[0]), usage);
        return;
    }
    std::vector<std::uint32_t> all;
    for (const std::vector<std::uint32_t>& submesh : data.Submeshes) {
        all.insert(all.end(), submesh.begin(), submesh.end());
    }
    Send<std::uint32_t>(GL_ELEMENT_ARRAY_BUFFER, gpu.Indices, all, usage);
}

} // namespace

GlDevice::GlDevice()
    : _viewBlock(GlKind::Buffer, *this), _skinBlock(GlKind::Buffer, *this), _noVertices(GlKind::VertexArray, *this),
      _packedSkin(MeshData::MaxBones) {
    const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _isSoftware = name.starts_with("llvmpipe") || name.starts_with("softpipe");
    glDisable(GL_DITHER);
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    // These bindings survive the refills by SetView and SetSkin, as glBufferData keeps the
    // buffer's name.
    glBindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(BlockSlot::View), _viewBlock);
    glBindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(BlockSlot::Skin), _skinBlock);
}

GlProgram& GlDevice::Use(ShaderKind kind, unsigned features) {
    auto found = _programs.find({kind, features});
    if (found == _programs.end()) {
        // The constructor puts the new program in use, but _program still names the former one, so
        // the test below finds a difference. A map does not move its entries, so the kept pointer
        // stays valid.
        found = _programs.try_emplace({kind, features}, *this, SourceOf(kind, features)).first;
    }
    if (std::exchange(_program, &found->second) != &found->second) {
        glUseProgram(_program->Name());
    }
    return found->second;
}

void GlDevice::Apply(const RasterState& state) {
    if (std::exchange(_raster, state) == state) {
        return;
    }
    Switch(GL_BLEND, state.Blend != BlendMode::Opaque);
    // Alpha has factors of its own, so that the target gathers coverage: 0.5 drawn twice on 0
    // gives 0.5, then 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, state.Blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, state.Depth != DepthMode::Off);
    glDepthMask(state.Depth == DepthMode::TestAndWrite);
    Switch(GL_CULL_FACE, state.Cull != Culling::None);
    glCullFace(state.Cull == Culling::Front ? GL_FRONT : GL_BACK);
    Switch(GL_POLYGON_OFFSET_FILL, state.DepthBias != 0);
    glPolygonOffset(state.DepthBias, 2 * state.DepthBias);
}

void GlDevice::Bind(TextureSlot slot, GLuint texture, GLenum target) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(slot));
    glBindTexture(target, texture);
}

void GlDevice::Bind(TextureSlot slot, const Texture& texture) {
    const Image& image = texture.Pixels();
    const auto [gpu, isNew] = ObjectsOf<GpuTexture>(texture._gpu, *this);
    Bind(slot, gpu.Name);

    // Both marks are reset even for a new object, since that gets the whole image. Stale rows from
    // 10 to 30 give a first row of 10 and 20 rows, as the end is exclusive.
    const int firstRow = std::exchange(texture._firstStaleRow, 0);
    const int rows = std::exchange(texture._endStaleRow, 0) - firstRow;
    if (image.IsEmpty() || (!isNew && rows <= 0)) {
        return;
    }
    const auto [repeat, mipmaps] = texture.Options();
    const DriverTime::Scope inDriver;
    if (isNew) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.Pixels().data());
        // Blending two levels doubles what the software rasteriser pays for a surface, and quiet patterns hide the
        // seam.
        const GLint levels = _isSoftware && repeat ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
        SetSampling(GL_TEXTURE_2D, mipmaps ? levels : GL_LINEAR, GL_LINEAR, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, image.Width(), rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        &image.At(0, firstRow));
    }
    // The smaller levels derive from the full one and would go on showing old pixels after a
    // partial upload.
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

void GlDevice::SetView(const ViewUniforms& view) {
    Send(GL_UNIFORM_BUFFER, _viewBlock, std::span(&view, 1), GL_STREAM_DRAW);
}

void GlDevice::SetSkin(std::span<const Mat4> bones) {
    // The parts of a character hang on the same bones, and one upload serves them all.
    if (_sentSkin && std::ranges::equal(bones, *_sentSkin)) {
        return;
    }
    _sentSkin.emplace(bones.begin(), bones.end());
    // Transposed, a bone's first three rows become the three columns kept, 48 bytes in place of
    // 64. The fourth row is dropped, so it must be 0, 0, 0, 1, and there may be no more bones than
    // MaxBones.
    std::ranges::transform(bones, _packedSkin.begin(),
                           [](const Mat4& bone) { return glm::mat3x4(glm::transpose(bone)); });
    Send<glm::mat3x4>(GL_UNIFORM_BUFFER, _skinBlock, _packedSkin, GL_STREAM_DRAW);
}

void GlDevice::Draw(const Mesh& mesh, size_t submesh, size_t count) {
    const MeshData& data = mesh.Data();
    const auto [gpu, isNew] = ObjectsOf<GpuGeometry>(mesh._gpu, *this);
    glBindVertexArray(gpu.Name);
    // The exchange stands first so that the flag is cleared for new objects too; otherwise the
    // next draw would upload again.
    if (std::exchange(mesh._changed, false) || isNew) {
        Upload(data, gpu, isNew ? GL_STATIC_DRAW : GL_STREAM_DRAW);
    }
    // The range must lie within the mesh and hold at least one submesh, since front and back need
    // one.
    const auto ranges = std::span(gpu.Submeshes).subspan(submesh, count);
    const size_t first = ranges.front().First;
    // With submeshes of 6, 12 and 3 indices, drawing two from the second on gives first 6 and 18 +
    // 3 - 6 = 15 indices.
    const size_t indices = ranges.back().First + ranges.back().Count - first;
    if (indices == 0) {
        return;
    }
    std::uint32_t lowest = ~std::uint32_t{0};
    std::uint32_t highest = 0;
    for (const GpuGeometry::Range& range : ranges) {
        if (range.Count > 0) {
            lowest = std::min(lowest, range.Lowest);
            highest = std::max(highest, range.Highest);
        }
    }
    const DriverTime::Scope inDriver;
    glDrawRangeElements(GL_TRIANGLES, lowest, highest, static_cast<GLsizei>(indices), GL_UNSIGNED_INT,
                        BufferOffset(first * sizeof(std::uint32_t)));
    const auto triangles = static_cast<int>(indices / 3);
    ++Statistics.SceneDrawCalls;
    Statistics.SceneTriangles += triangles;
    // The software rasteriser starts on the pixels of what it was given only at a flush, and until then its threads
    // wait while this one transforms: handing the frame over in parts lets the two work at once.
    _unflushedTriangles += triangles;
    if (_isSoftware && _unflushedTriangles >= FlushEveryTriangles) {
        _unflushedTriangles = 0;
        glFlush();
    }
}

void GlDevice::Bind(const DrawList& list) {
    const auto [gpu, isNew] = ObjectsOf<GpuGeometry>(list._gpu, *this);
    glBindVertexArray(gpu.Name);
    // The vertex array remembers layout and index buffer, so an unchanged list needs no more than
    // the bind above.
    if (std::exchange(list._changed, false) || isNew) {
        Send(GL_ARRAY_BUFFER, gpu.Vertices, list.Vertices(), GL_DYNAMIC_DRAW);
        Send(GL_ELEMENT_ARRAY_BUFFER, gpu.Indices, list.Indices(), GL_DYNAMIC_DRAW);
        Describe<DrawVertex>(PositionIn, 2, GL_FLOAT, offsetof(DrawVertex, Position));
        Describe<DrawVertex>(UvIn, 2, GL_FLOAT, offsetof(DrawVertex, Uv));
        Describe<DrawVertex>(TintIn, 4, GL_UNSIGNED_BYTE, offsetof(DrawVertex, Tint));
        ++Statistics.CanvasUploads;
    }
}

void GlDevice::CoverTarget() {
    // With no attributes enabled, the vertex shader has to place the three corners from the vertex
    // number. The caller sets program and raster state first.
    glBindVertexArray(_noVertices);
    const DriverTime::Scope inDriver;
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace kovar
