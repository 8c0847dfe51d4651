#pragma once

#include "engine/core/color32.h"
#include "engine/core/geometry.h"
#include "engine/render/gpu_copy.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kovar {

struct Vertex {
    Vec3 Position;
    Vec3 Normal;
    Vec2 Uv;
    Color32 Tint;
    /// Indices into the bind poses. The first bone has what the second leaves of 255.
    std::array<std::uint8_t, 2> Bones{};
    std::uint8_t SecondBoneShare = 0;
    /// How strongly it catches highlights, and how far it shines by itself; each out of 255.
    std::uint8_t Gloss = 0;
    std::uint8_t Glow = 0;

    bool operator==(const Vertex&) const = default;
};

/// Triangles, whose fronts go round clockwise: cross(b - a, c - a) points out.
struct MeshData {
    static constexpr size_t MaxBones = 256;

    std::vector<Vertex> Vertices;
    /// Three indices a triangle. Each submesh is drawn with the renderer's material of the same index.
    std::vector<std::vector<std::uint32_t>> Submeshes;
    /// For each bone, from the mesh's space to the bone's.
    std::vector<Mat4> BindPoses;

    /// Adds a transformed copy of `other`, submesh to submesh, or all of it to submesh `into`.
    void Append(const MeshData& other, const Mat4& transform = {}, std::optional<size_t> into = {});
    /// Makes it if need be.
    std::vector<std::uint32_t>& Submesh(size_t index);
    size_t TriangleCount() const;
};

/// Geometry that renderers share. It reaches the graphics device when it is first drawn.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(MeshData data) : _data(std::move(data)) {}
    /// `build` runs when the data or the bounds are first needed, which a headless process never does. `coarsen`, if
    /// given, makes the coarser copies in place of Simplified.
    explicit Mesh(std::function<MeshData()> build, std::function<MeshData(float cell)> coarsen = {})
        : _build(std::move(build)), _coarsen(std::move(coarsen)) {}

    const MeshData& Data() const;
    /// Do not keep the reference: the change is noticed only because of this call.
    MeshData& Edit();
    /// How many times Edit has been called.
    std::uint64_t Revision() const { return _revision; }
    const Bounds& LocalBounds() const;
    /// A coarser copy for drawing from afar, made when first drawn and kept while this one is unchanged: see
    /// Simplified. It must not outlive this mesh.
    const Mesh& Coarser(float cell) const;

private:
    friend class GlDevice;

    /// Made from this very mesh, so a copy of the mesh starts without them.
    struct CoarserCopies {
        CoarserCopies() = default;
        CoarserCopies(const CoarserCopies& /*other*/) {}
        CoarserCopies& operator=(const CoarserCopies& other) {
            if (this != &other) {
                Items.clear();
            }
            return *this;
        }
        ~CoarserCopies() = default;
        std::vector<std::pair<float, std::unique_ptr<Mesh>>> Items;
    };
    mutable CoarserCopies _coarser;
    mutable MeshData _data;
    mutable std::function<MeshData()> _build;
    std::function<MeshData(float cell)> _coarsen;
    mutable std::optional<Bounds> _bounds;
    mutable bool _changed = true;
    std::uint64_t _revision = 0;
    GpuCopy _gpu;
};

using MeshPtr = std::shared_ptr<Mesh>;

/// The same surface with fewer vertices, for far away: the vertices within one cube of `cell` metres that face
/// the same way and follow the same bone become one, and triangles that shrink away are dropped. Colours, bones and
/// submeshes stay.
MeshData Simplified(const MeshData& data, float cell);

/// The parts in one mesh, submesh to submesh, for drawing in one call: their vertices as they are, and the first
/// part's bind poses, which must serve them all. Its coarser copies are the parts' own put together. While it is in
/// use, the same parts unchanged give the same mesh. Edit the parts, not this.
MeshPtr Joined(std::span<const MeshPtr> parts);

/// What turns normals when `transform` moves points. The results still need normalising.
glm::mat3 NormalMatrix(const Mat4& transform);
/// Whether `transform` turns clockwise into anticlockwise.
bool IsMirroring(const Mat4& transform);

} // namespace kovar
