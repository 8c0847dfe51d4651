/*
 * Turns rings of points into shaded, textured triangles. Solid and Face fill a Shape first with
 * points, welded where they coincide, and then with faces over their indices; next they settle
 * which way the faces look, and last WriteTo adds vertices and triangles to the mesh. That order
 * matters, because smoothing looks at the neighbouring faces and needs them complete and the right
 * way round. Points are moved into the mesh's space as they come in, so welding, areas and uvs are
 * measured there.
 */
#include "engine/render/mesh_builder.h"
#include "engine/render/polygon.h"

#include <algorithm>

namespace kovar {

/// The faces of one shape over shared points, on their way to becoming vertices and triangles.
class MeshBuilder::Shape {
public:
    explicit Shape(const State& state) : _state(state) {}

    /// Returns the points' indices. One that falls on its neighbour, or on its like in `previous`, becomes that one.
    std::vector<int> AddPoints(const Ring& ring, std::span<const int> previous = {}) {
        std::vector<int> indices;
        for (size_t i = 0; i < ring.Points.size(); ++i) {
            Vertex point = ring.Brush;
            point.Position = _state.Transform * Vec4(ring.Points[i], 1);
            // The candidates are the neighbour just added, the first point, which closes the loop,
            // and the like point of the previous ring. The list returned stays as long as the
            // ring: an uncut rectangle of eight points gives 0, 0, 1, 1, 2, 2, 3, 3.
            const std::array<int, 3> candidates{i > 0 ? indices.back() : -1, i > 0 ? indices.front() : -1,
                                                i < previous.size() ? previous[i] : -1};
            const auto same = std::ranges::find_if(candidates, [&](int other) {
                return other >= 0 && LengthSquared(_points[other].Position - point.Position) < WeldDistanceSquared;
            });
            // A welded point keeps the brush of the one it joins, bones and gloss included.
            indices.push_back(same != candidates.end() ? *same : static_cast<int>(_points.size()));
            if (same == candidates.end()) {
                _points.push_back(point);
            }
        }
        return indices;
    }

    /// Drops repeated corners, and the whole face if no area is left.
    void AddFace(std::vector<int> corners, Color32 tint) {
        corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
        if (corners.size() > 1 && corners.front() == corners.back()) {
            corners.pop_back();
        }
        Vec3 area;
        // The fan's cross products add up to the normal times twice the area, also for a concave
        // outline, where backward triangles subtract. A unit square gives length 2; fewer than
        // three corners give 0, and so no face.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            area += glm::cross(At(corners[i]) - At(corners[0]), At(corners[i + 1]) - At(corners[0]));
        }
        if (const float size = glm::length(area); size > WeldDistanceSquared) {
            _faces.push_back({std::move(corners), area / size, size, tint});
        }
    }

    /// For a closed shape: whether its faces look inwards.
    bool IsInsideOut() const {
        float volume = 0;
        for (const Facet& face : _faces) {
            // This is the face's height over point 0 times twice its area, so the sum is six times
            // the signed volume. A unit cube facing outwards gives 3 * 1 * 2 = 6, as the three
            // faces through point 0 add nothing.
            volume += glm::dot(At(face.Corners[0]) - At(0), face.Normal) * face.Area;
        }
        return volume < 0;
    }

    void Flip() {
        for (Facet& face : _faces) {
            std::ranges::reverse(face.Corners);
            face.Normal = -face.Normal;
        }
    }

    void WriteTo(MeshData& mesh) {
        if (IsSmooth()) {
            // The lists hold pointers into _faces, so adding a face after this could leave them
            // dangling.
            _facesAt.resize(_points.size());
            _verticesAt.resize(_points.size());
            for (const Facet& face : _faces) {
                for (const int corner : face.Corners) {
                    _facesAt[corner].push_back(&face);
                }
            }
        }
        for (const Facet& face : _faces) {
            Write(face, mesh);
        }
    }

private:
    static constexpr float WeldDistanceSquared = 1e-10f;

    struct Facet {
        std::vector<int> Corners;
        Vec3 Normal;
        float Area = 0;
        Color32 Tint;
    };

    Vec3 At(int point) const { return _points[point].Position; }
    bool IsSmooth() const { return _state.SmoothAngle > 0; }

    /// A flat face has the texture laid in its own plane, upright. Smooth ones take the nearest side of a box instead,
    /// so that neighbours can share vertices.
    std::pair<Vec3, Vec3> UvAxes(Vec3 normal) const {
        if (IsSmooth()) {
            const Vec3 size = glm::abs(normal);
            const int axis = size.x > size.y && size.x > size.z ? 0 : size.y > size.z ? 1 : 2;
            return {axis == 0 ? Axis::Forward : Axis::Right, axis == 1 ? Axis::Forward : Axis::Up};
        }
        constexpr float level = 0.999f;
        Vec3 across = glm::cross(normal, Axis::Up);
        if (std::abs(normal.y) > level) {
            // On a nearly level face the cross product with Up is too short to trust for a
            // direction. The shape's own X axis is laid along the face instead, so the texture
            // turns with the shape, unless that axis is itself close to the normal.
            across = ProjectOnPlane(Normalized(Vec3(_state.Transform[0])), normal);
            across = LengthSquared(across) > 1 - level ? across : Axis::Right;
        }
        across = Normalized(across);
        return {across, glm::cross(across, normal)};
    }

    /// Weighing by area keeps a large face flat and lets its bevels do the rounding.
    Vec3 SmoothNormal(const Facet& face, int corner) const {
        const float limit = std::cos(_state.SmoothAngle * DegToRad);
        Vec3 sum;
        for (const Facet* other : _facesAt[corner]) {
            // At 62 degrees the limit is 0.47: cylinder walls 30 degrees apart, with a dot product
            // of 0.87, blend, and box sides at 90 do not. The face itself is let in by address,
            // since rounding could put its own dot product below a tight limit.
            if (other == &face || glm::dot(other->Normal, face.Normal) >= limit) {
                sum += other->Normal * other->Area;
            }
        }
        const float length = glm::length(sum);
        return length > 0 ? sum / length : face.Normal;
    }

    std::uint32_t AddVertex(const Vertex& vertex, int corner, MeshData& mesh) {
        const auto fresh = static_cast<std::uint32_t>(mesh.Vertices.size());
        if (IsSmooth()) {
            std::vector<std::uint32_t>& made = _verticesAt[corner];
            // Vertices are shared only if every field is exactly equal, uv and tint included.
            // Normals can match to the last bit because faces that blend the same neighbours add
            // them in the same order.
            const auto same =
                std::ranges::find(made, vertex, [&](std::uint32_t index) { return mesh.Vertices[index]; });
            if (same != made.end()) {
                return *same;
            }
            made.push_back(fresh);
        }
        mesh.Vertices.push_back(vertex);
        return fresh;
    }

    void Write(const Facet& face, MeshData& mesh) {
        const auto [u, v] = UvAxes(face.Normal);
        _indices.clear();
        _flattened.clear();
        for (const int corner : face.Corners) {
            Vertex vertex = _points[corner];
            _flattened.emplace_back(glm::dot(vertex.Position, u), glm::dot(vertex.Position, v));
            vertex.Normal = IsSmooth() ? SmoothNormal(face, corner) : face.Normal;
            vertex.Uv = _flattened.back() * _state.UvScale;
            // Taken from the face, so that bands of different colours can meet at one welded
            // point.
            vertex.Tint = face.Tint;
            _indices.push_back(AddVertex(vertex, corner, mesh));
        }
        std::vector<std::uint32_t>& triangles = mesh.Submesh(_state.Submesh);
        // The corners go in before UvScale is applied, so the scale has no effect on the
        // triangles.
        for (const auto [a, b, c] : Polygon2D::Triangulate(_flattened)) {
            triangles.insert(triangles.end(), {_indices[a], _indices[b], _indices[c]});
        }
    }

    const State& _state;
    std::vector<Vertex> _points;
    std::vector<Facet> _faces;
    std::vector<std::vector<const Facet*>> _facesAt;
    std::vector<std::vector<std::uint32_t>> _verticesAt;
    std::vector<std::uint32_t> _indices;
    std::vector<Vec2> _flattened;
};

MeshBuilder& MeshBuilder::Solid(const std::vector<Ring>& rings) {
    if (rings.size() < 2) {
        return *this;
    }
    Shape shape(_state);
    std::vector<int> lower = shape.AddPoints(rings.front());
    shape.AddFace(lower, rings.front().Brush.Tint);
    for (size_t ring = 1; ring < rings.size(); ++ring) {
        std::vector<int> upper = shape.AddPoints(rings[ring], lower);
        for (size_t i = 0; i < upper.size(); ++i) {
            const size_t next = (i + 1) % upper.size();
            // Neighbouring faces run along their common edge in opposite directions, and reversing
            // the last cap keeps this up. The whole skin therefore faces one way, and a single
            // volume test settles which.
            shape.AddFace({lower[i], upper[i], upper[next], lower[next]}, rings[ring - 1].Brush.Tint);
        }
        lower = std::move(upper);
    }
    std::ranges::reverse(lower);
    shape.AddFace(std::move(lower), rings.back().Brush.Tint);
    if (shape.IsInsideOut()) {
        shape.Flip();
    }
    shape.WriteTo(_data);
    return *this;
}

MeshBuilder& MeshBuilder::Face(const std::vector<Vec3>& corners) {
    Shape shape(_state);
    shape.AddFace(shape.AddPoints({corners, _state.Brush}), _state.Brush.Tint);
    // One open face encloses no volume to test, so the transform tells whether the corners' order
    // was reversed.
    if (IsMirroring(_state.Transform)) {
        shape.Flip();
    }
    shape.WriteTo(_data);
    return *this;
}

} // namespace kovar
