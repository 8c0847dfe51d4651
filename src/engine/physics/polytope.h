#pragma once

#include "engine/core/math.h"

#include <array>
#include <span>
#include <vector>

namespace kovar {

/// A convex solid with flat faces, or a triangle.
struct Polytope {
    struct Face {
        /// Outward, of length 1.
        Vec3 Normal;
        float Offset = 0;

        /// Negative behind the face.
        float DistanceTo(Vec3 point) const { return glm::dot(Normal, point) - Offset; }
    };

    std::vector<Vec3> Vertices;
    std::vector<Face> Faces;
    std::vector<std::array<int, 2>> Edges;

    /// From -0.5 to 0.5.
    static const Polytope& UnitCube();
    /// Throws std::invalid_argument if the points enclose no volume.
    static Polytope Hull(std::span<const Vec3> points);
    /// Its faces are the front, the back and one through each edge. The corners must not lie on a line.
    static Polytope Triangle(const std::array<Vec3, 3>& corners);

    /// Reuses this one's memory. `matrix` must be invertible.
    void AssignTransformed(const Polytope& source, const Mat4& matrix);
};

} // namespace kovar
