/*
 * Builds convex solids and triangles as vertices, edges and face planes, and carries them through
 * a matrix. Bullet finds how a hull is connected, while its corners are taken from the caller's
 * own points and the planes computed from these. A point lies on a plane when its dot product with
 * the normal equals the offset.
 */
#include "engine/physics/polytope.h"

#include <LinearMath/btConvexHullComputer.h>
#include <glm/matrix.hpp>

#include <algorithm>
#include <stdexcept>

namespace kovar {
namespace {

using HullEdge = btConvexHullComputer::Edge;

// Sums the cross products of a fan of triangles around the first corner, which gives a vector
// along the normal, twice as long as the area. A unit square adds up 1 + 1 + 0, as the last edge
// ends in the corner itself. A face without area gets a zero normal, which Hull drops.
Polytope::Face FaceOf(const HullEdge& first, const std::vector<Vec3>& vertices) {
    const Vec3 corner = vertices[first.getSourceVertex()];
    Vec3 area;
    for (const HullEdge* edge = first.getNextEdgeOfFace(); edge != &first; edge = edge->getNextEdgeOfFace()) {
        area += glm::cross(vertices[edge->getSourceVertex()] - corner, vertices[edge->getTargetVertex()] - corner);
    }
    const float length = glm::length(area);
    const Vec3 normal = length > 0 ? area / length : Vec3(0);
    return {normal, glm::dot(normal, corner)};
}

} // namespace

const Polytope& Polytope::UnitCube() {
    static const Polytope cube = [] {
        std::vector<Vec3> corners;
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the sides: 5 is 101 in binary and gives (0.5, -0.5, 0.5).
            corners.push_back(Vec3(i & 1, (i >> 1) & 1, i >> 2) - 0.5f);
        }
        return Hull(corners);
    }();
    return cube;
}

Polytope Polytope::Hull(std::span<const Vec3> points) {
    btConvexHullComputer computer;
    // Empty or non-finite input leaves the computer empty, and so fails the face count below.
    if (!points.empty() && std::ranges::all_of(points, IsFinite)) {
        computer.compute(&points[0].x, sizeof(Vec3), static_cast<int>(points.size()), 0, 0);
    }
    Polytope hull;
    // The computer's own vertices are rounded to a grid.
    for (int i = 0; i < computer.vertices.size(); ++i) {
        hull.Vertices.push_back(points[computer.original_vertex_index[i]]);
    }
    for (int i = 0; i < computer.edges.size(); ++i) {
        const HullEdge& edge = computer.edges[i];
        // Bullet holds an edge once in either direction; this keeps 2 to 5 and drops 5 to 2.
        if (edge.getSourceVertex() < edge.getTargetVertex()) {
            hull.Edges.push_back({edge.getSourceVertex(), edge.getTargetVertex()});
        }
    }
    for (int i = 0; i < computer.faces.size(); ++i) {
        const Face face = FaceOf(computer.edges[computer.faces[i]], hull.Vertices);
        if (face.Normal != Vec3(0)) {
            hull.Faces.push_back(face);
        }
    }
    if (hull.Faces.size() < 4) {
        throw std::invalid_argument("The points of a convex collider enclose no volume");
    }
    return hull;
}

Polytope Polytope::Triangle(const std::array<Vec3, 3>& corners) {
    // Neighbours overlap by this much, so that no ray slips between them.
    constexpr float Overlap = 1e-4f;
    const Vec3 normal = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    const float offset = glm::dot(normal, corners[0]);
    Polytope triangle{
        {corners.begin(), corners.end()}, {{normal, offset}, {-normal, -offset}}, {{0, 1}, {1, 2}, {2, 0}}};
    for (const auto [from, to] : triangle.Edges) {
        const Vec3 outward = glm::normalize(glm::cross(corners[to] - corners[from], normal));
        triangle.Faces.push_back({outward, glm::dot(outward, corners[from]) + Overlap});
    }
    return triangle;
}

void Polytope::AssignTransformed(const Polytope& source, const Mat4& matrix) {
    // Under uneven scale a normal needs the inverse transpose to stay perpendicular to its face:
    // with x doubled, (1, 1, 0) turns towards (0.5, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    *this = source;
    for (Vec3& vertex : Vertices) {
        vertex = Vec3(matrix * Vec4(vertex, 1));
    }
    for (Face& face : Faces) {
        // The plane's point nearest the origin, moved along with it: for x = 0.5 shifted by 3 it
        // is (3.5, 0, 0), so the offset becomes 3.5.
        const Vec3 onFace(matrix * Vec4(face.Normal * face.Offset, 1));
        face.Normal = glm::normalize(normalMatrix * face.Normal);
        face.Offset = glm::dot(face.Normal, onFace);
    }
}

} // namespace kovar
