/*
 * Builds solids of known volume and measures the triangles that come out. VolumeOf adds up signed
 * volumes and on the way checks the winding against the normals and looks for holes. The second
 * test compares bounds and triangle counts instead.
 */
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

// An L of area 2 * 1 + 1 * 2 = 4, listed counter-clockwise, with its inward corner at (1, 1).
const std::vector<Vec2> Elbow{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

/// Positive only if the faces look outwards. Also checks that they close, and agree with their vertices' normals.
float VolumeOf(const MeshData& mesh) {
    float volume = 0;
    Vec3 openings;
    const std::vector<std::uint32_t>& indices = mesh.Submeshes.at(0);
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vertex& a = mesh.Vertices.at(indices[i]);
        const Vec3 across = glm::cross(mesh.Vertices.at(indices[i + 1]).Position - a.Position,
                                       mesh.Vertices.at(indices[i + 2]).Position - a.Position);
        EXPECT_GT(glm::dot(across, a.Normal), 0);
        // Signed volume of the tetrahedron between the triangle and the origin. What lies outside
        // the solid cancels out, so the solid may be anywhere.
        volume += glm::dot(a.Position, across) / 6;
        // The area vectors of a closed surface add up to zero, so a missing triangle leaves a
        // remainder.
        openings += across;
    }
    EXPECT_LT(glm::length(openings), 1e-3f);
    return volume;
}

TEST(MeshBuilder, SolidsAreClosedAndFaceOutwardsAlsoWhenMirrored) {
    struct Case {
        const char* Name;
        std::function<void(MeshBuilder&)> Build;
        float Volume;
    };
    const std::vector<Case> cases{
        {"box", [](auto& b) { b.Box({5, 0, 0}, {1, 2, 3}); }, 6},
        {"bevelled box", [](auto& b) { b.Box({}, Vec3(1), 0.1f); }, 0.945f},
        {"limb along x", [](auto& b) { b.Limb({}, {-3, 0, 0}, {1, 1}, {0, 0}); }, 1},
        {"cylinder", [](auto& b) { b.Cylinder({0, 2, 0}, {}, 1, 48); }, 2 * Pi},
        {"cone", [](auto& b) { b.Cone({}, {0, 0, 3}, 1, 0, 48); }, Pi},
        {"sphere", [](auto& b) { b.Smooth().Sphere({1, 2, 3}, 1, 48); }, 4 * Pi / 3},
        {"loft downwards", [](auto& b) { b.Loft({{{0, 2, 0}, {1, 2}, 0}, {{}, {1, 2}, 0}}); }, 4},
        {"tube", [](auto& b) { b.Tube({{}, {0, -1, 0}, {0, -2, 0}}, 1, 48); }, 2 * Pi},
        {"concave", [](auto& b) { b.Extrude(Elbow, 2); }, 8},
        {"concave, clockwise", [](auto& b) { b.ExtrudeSide({Elbow.rbegin(), Elbow.rend()}, 2, 0.02f); }, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MeshBuilder builder;
        builder.BothSides([&](int) { c.Build(builder); });
        MeshData mirrored;
        // The negative scale turns triangles inside out, and the volume would be negative if
        // Append kept their winding.
        mirrored.Append(builder.Data(), Compose({}, {}, {1, -1, 1}));
        // BothSides puts two copies in the mesh, hence the half.
        EXPECT_NEAR(VolumeOf(builder.Data()) / 2, c.Volume, 0.01f * c.Volume);
        EXPECT_NEAR(VolumeOf(mirrored) / 2, c.Volume, 0.01f * c.Volume);
    }
}

TEST(MeshBuilder, ProfilesLieInTheirPlanesAndBoxesAreCheap) {
    const auto expectCorner = [](MeshBuilder& builder, Vec3 max) {
        EXPECT_LT(glm::distance(builder.Build()->LocalBounds().Max, max), 1e-4f);
    };
    MeshBuilder builder;
    expectCorner(builder.Extrude(Elbow, 1), {2, 3, 0.5f});
    // Passes only if Build emptied the builder: the first shape would hold the maximum x at 2.
    expectCorner(builder.ExtrudeSide(Elbow, 1), {0.5f, 3, 2});
    expectCorner(builder.ExtrudePlan(Elbow, 0, 1), {2, 1, 3});
    EXPECT_EQ(builder.Box({}, Vec3(1)).Take().TriangleCount(), 12);
    // Two triangles for each of 6 faces and 12 edges, one for each of 8 corners: 12 + 24 + 8 = 44.
    EXPECT_EQ(builder.Box({}, Vec3(1), 0.1f).Take().TriangleCount(), 44);
}

} // namespace
} // namespace kovar
