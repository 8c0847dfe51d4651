#include "engine/render/mesh.h"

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
    const size_t second = IsMirroring(transform) ? 2 : 1;
    for (size_t submesh = 0; submesh < other.Submeshes.size(); ++submesh) {
        const auto& from = other.Submeshes[submesh];
        auto& to = Submesh(into.value_or(submesh));
        for (size_t i = 0; i + 2 < from.size(); i += 3) {
            to.insert(to.end(), {base + from[i], base + from[i + second], base + from[i + 3 - second]});
        }
    }
}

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
        _data = std::exchange(_build, {})();
    }
    return _data;
}

MeshData& Mesh::Edit() {
    Data();
    _changed = true;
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

glm::mat3 NormalMatrix(const Mat4& transform) {
    // The cofactors: the inverse transpose but for a factor, and defined even for a flattening transform.
    const Vec3 x = Vec3(transform[0]);
    const Vec3 y = Vec3(transform[1]);
    const Vec3 z = Vec3(transform[2]);
    const glm::mat3 cofactors(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
    const float size = glm::length(cofactors[0]) + glm::length(cofactors[1]) + glm::length(cofactors[2]);
    return size > 0 ? cofactors * ((IsMirroring(transform) ? -3 : 3) / size) : glm::mat3(1);
}

bool IsMirroring(const Mat4& transform) {
    return glm::dot(glm::cross(Vec3(transform[0]), Vec3(transform[1])), Vec3(transform[2])) < 0;
}

} // namespace kovar
