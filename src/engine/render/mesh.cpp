/*
 * Holds triangle meshes that are built on first use, joined from parts, and thinned out for
 * coarser drawing. Data runs a pending builder, and the bounds and coarser versions are worked out
 * from it on demand and kept until Edit discards them. Edit also raises the revision, by which
 * Joined tells whether an earlier join of the same parts still fits. Append bakes a transform into
 * what it adds, while Join takes vertices as they are.
 */
#include "engine/render/mesh.h"

#include "engine/scene/per_engine.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

namespace kovar {

void MeshData::Append(const MeshData& other, const Mat4& transform, std::optional<size_t> into) {
    const auto base = static_cast<std::uint32_t>(Vertices.size());
    const glm::mat3 turn = NormalMatrix(transform);
    for (Vertex vertex : other.Vertices) {
        vertex.Position = transform * Vec4(vertex.Position, 1);
        vertex.Normal = Normalized(turn * vertex.Normal);
        Vertices.push_back(vertex);
    }
    // Mirroring turns a triangle's winding round, which would make it face backwards, so its last
    // two corners are swapped: 0, 1, 2 becomes 0, 2, 1.
    const size_t second = IsMirroring(transform) ? 2 : 1;
    for (size_t submesh = 0; submesh < other.Submeshes.size(); ++submesh) {
        const auto& from = other.Submeshes[submesh];
        // Called even for an empty submesh, so that the numbering is kept. With `into`, all
        // submeshes end up in that one.
        auto& to = Submesh(into.value_or(submesh));
        for (size_t i = 0; i + 2 < from.size(); i += 3) {
            to.insert(to.end(), {base + from[i], base + from[i + second], base + from[i + 3 - second]});
        }
    }
}

// Grows the list on demand, so a reference from an earlier call may dangle after a call with a
// higher index.
std::vector<std::uint32_t>& MeshData::Submesh(size_t index) {
    if (Submeshes.size() <= index) {
        Submeshes.resize(index + 1);
    }
    return Submeshes[index];
}

size_t MeshData::TriangleCount() const {
    size_t indices = 0;
    for (const auto& submesh : Submeshes) {
        indices += submesh.size();
    }
    return indices / 3;
}

const MeshData& Mesh::Data() const {
    if (_build) {
        // The builder is taken out before it runs, so it runs once and what it captured is then
        // released.
        _data = std::exchange(_build, {})();
    }
    return _data;
}

MeshData& Mesh::Edit() {
    // Builds first, or a builder still pending would later overwrite the edits.
    Data();
    _changed = true;
    ++_revision;
    // References from Coarser end here. The caches are dropped at this call and not at each write,
    // so call Edit again for changes made after the bounds or a coarser mesh have been read.
    _coarser.Items.clear();
    _bounds.reset();
    return _data;
}

const Bounds& Mesh::LocalBounds() const {
    if (!_bounds) {
        Bounds bounds;
        for (const Vertex& vertex : Data().Vertices) {
            bounds.Include(vertex.Position);
        }
        _bounds = bounds;
    }
    return *_bounds;
}

// Makes one mesh per cell size, matched exactly, and leaves its building until its Data is wanted.
// The builder refers back to this mesh, so the result must not outlive it.
const Mesh& Mesh::Coarser(float cell) const {
    for (const auto& [size, mesh] : _coarser.Items) {
        if (size == cell) {
            return *mesh;
        }
    }
    return *_coarser.Items
                .emplace_back(cell, std::make_unique<Mesh>(
                                        [this, cell] { return _coarsen ? _coarsen(cell) : Simplified(Data(), cell); }))
                .second;
}

namespace {

// Submesh n of each part goes into submesh n of the whole. Bone indices are not renumbered and the
// bind poses are the first part's, so skinned parts must share one skeleton.
MeshData Join(std::span<const MeshData* const> parts) {
    MeshData joined;
    for (const MeshData* part : parts) {
        const auto base = static_cast<std::uint32_t>(joined.Vertices.size());
        joined.Vertices.insert(joined.Vertices.end(), part->Vertices.begin(), part->Vertices.end());
        for (size_t submesh = 0; submesh < part->Submeshes.size(); ++submesh) {
            std::vector<std::uint32_t>& to = joined.Submesh(submesh);
            for (const std::uint32_t index : part->Submeshes[submesh]) {
                to.push_back(base + index);
            }
        }
    }
    if (!parts.empty()) {
        joined.BindPoses = parts.front()->BindPoses;
    }
    return joined;
}

/// A part and the revision of it that was joined.
using JoinedPart = std::pair<const Mesh*, std::uint64_t>;

/// The joined meshes in use. A joined mesh keeps its parts, so their addresses are not reused while it lives.
struct JoinedMeshes {
    // Weak, so that the table alone keeps no joined mesh alive.
    std::map<std::vector<JoinedPart>, std::weak_ptr<Mesh>> ByParts;
};

} // namespace

// Returns the mesh already in use for the same parts in the same order and at the same revisions,
// or makes a new one. Editing a part changes its revision, and so the next call joins afresh.
MeshPtr Joined(std::span<const MeshPtr> parts) {
    std::vector<JoinedPart> key;
    for (const MeshPtr& part : parts) {
        key.emplace_back(part.get(), part->Revision());
    }
    auto& known = EngineService<JoinedMeshes>().ByParts;
    if (const auto found = known.find(key); found != known.end()) {
        if (MeshPtr mesh = found->second.lock()) {
            return mesh;
        }
    }
    // Entries whose mesh has gone are cleared when a new one is added, which keeps the table from
    // growing without end.
    std::erase_if(known, [](const auto& entry) { return entry.second.expired(); });
    // Shared by both builders, so the parts stay alive for coarser versions after the full mesh
    // has been built.
    const auto kept = std::make_shared<std::vector<MeshPtr>>(parts.begin(), parts.end());
    auto mesh = std::make_shared<Mesh>(
        [kept] {
            std::vector<const MeshData*> data;
            for (const MeshPtr& part : *kept) {
                data.push_back(&part->Data());
            }
            return Join(data);
        },
        [kept](float cell) {
            std::vector<const MeshData*> data;
            for (const MeshPtr& part : *kept) {
                // Each part is thinned by itself, so vertices of different parts never merge, and
                // its coarser mesh is reused by other joins.
                data.push_back(&part->Coarser(cell).Data());
            }
            return Join(data);
        });
    known[std::move(key)] = mesh;
    return mesh;
}

// Merges the vertices that share a grid cell, a facing and a first bone into one at their average,
// then drops the triangles that collapse. With a cell of 0.5, x = 0.1 and x = 0.4 merge at 0.25,
// while 0.6 falls in the next cell. `cell` must be above zero.
MeshData Simplified(const MeshData& data, float cell) {
    // Which way a vertex faces, as the largest part of its normal: six ways.
    const auto facing = [](Vec3 normal) {
        const Vec3 size = glm::abs(normal);
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
        // A normal of (0, -0.8, 0.6) is largest along y and negative, which gives 3. Keeping the
        // facings apart preserves hard edges and both sides of a thin wall, and normals summed
        // within one facing cannot cancel out.
        return static_cast<std::uint64_t>(axis * 2 + (normal[axis] < 0 ? 1 : 0));
    };
    const auto keyOf = [&](const Vertex& vertex) {
        const glm::ivec3 at = glm::floor(vertex.Position / cell);
        const auto part = [](int value) { return static_cast<std::uint64_t>(value & 0xFFFF); };
        // Packs 16 bits for each axis, 3 for the facing from bit 48, and the bone from bit 51. The
        // mask lets negative cells fit, as -1 becomes 65535; cells 65536 apart on an axis would
        // share a key.
        return part(at.x) | part(at.y) << 16 | part(at.z) << 32 | facing(vertex.Normal) << 48 |
               static_cast<std::uint64_t>(vertex.Bones[0]) << 51;
    };
    struct Cluster {
        Vec3 Position{};
        Vec3 Normal{};
        int Count = 0;
    };
    MeshData coarse{.BindPoses = data.BindPoses};
    std::vector<Cluster> clusters;
    std::vector<std::uint32_t> into(data.Vertices.size());
    std::unordered_map<std::uint64_t, std::uint32_t> found;
    for (size_t i = 0; i < data.Vertices.size(); ++i) {
        const Vertex& vertex = data.Vertices[i];
        // A new key gets the next cluster's index, so clusters and coarse vertices stay in step.
        const auto [entry, isNew] = found.try_emplace(keyOf(vertex), static_cast<std::uint32_t>(clusters.size()));
        if (isNew) {
            clusters.emplace_back();
            // The first vertex of a cluster supplies all but the position and normal, which are
            // averaged below.
            coarse.Vertices.push_back(vertex);
        }
        Cluster& cluster = clusters[entry->second];
        cluster.Position += vertex.Position;
        cluster.Normal += vertex.Normal;
        ++cluster.Count;
        into[i] = entry->second;
    }
    for (size_t i = 0; i < clusters.size(); ++i) {
        coarse.Vertices[i].Position = clusters[i].Position / static_cast<float>(clusters[i].Count);
        coarse.Vertices[i].Normal = Normalized(clusters[i].Normal);
    }
    for (const std::vector<std::uint32_t>& submesh : data.Submeshes) {
        // Added even if all its triangles collapse, so that submesh numbers still match the
        // original's.
        std::vector<std::uint32_t>& to = coarse.Submeshes.emplace_back();
        for (size_t i = 0; i + 2 < submesh.size(); i += 3) {
            if (std::max({submesh[i], submesh[i + 1], submesh[i + 2]}) >= into.size()) {
                continue; // an index past the vertices draws nothing either
            }
            const std::uint32_t a = into[submesh[i]];
            const std::uint32_t b = into[submesh[i + 1]];
            const std::uint32_t c = into[submesh[i + 2]];
            // With two corners in one cluster a triangle has no area left.
            if (a != b && b != c && a != c) {
                to.insert(to.end(), {a, b, c});
            }
        }
    }
    return coarse;
}

glm::mat3 NormalMatrix(const Mat4& transform) {
    // The cofactors: the inverse transpose but for a factor, and defined even for a flattening transform.
    const Vec3 x = Vec3(transform[0]);
    const Vec3 y = Vec3(transform[1]);
    const Vec3 z = Vec3(transform[2]);
    const glm::mat3 cofactors(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
    // Scaled so that the columns average a length of 1: a uniform scale of 2 gives cofactors of
    // length 4, and 3 / 12 brings them back to 1. Mirroring negates the cofactors, hence the -3.
    // If the transform flattens everything to a line or a point, they are all zero and normals
    // stay as they are.
    const float size = glm::length(cofactors[0]) + glm::length(cofactors[1]) + glm::length(cofactors[2]);
    return size > 0 ? cofactors * ((IsMirroring(transform) ? -3 : 3) / size) : glm::mat3(1);
}

// The triple product is the determinant of the upper 3 by 3 part. Flipping one axis makes it
// negative; flipping two is a mere half turn and leaves it positive. A flattening transform gives
// 0 and does not count as mirroring.
bool IsMirroring(const Mat4& transform) {
    return glm::dot(glm::cross(Vec3(transform[0]), Vec3(transform[1])), Vec3(transform[2])) < 0;
}

} // namespace kovar
