#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>

namespace kovar {
namespace {

// Fine detail merges and big shapes stay: the coarse copy keeps the bounds, the bones and the submeshes, has no
// shrunk triangles, and a box bigger than the cells keeps every corner.
TEST(MeshDetail, ASimplifiedCopyKeepsTheShapeWithFewerVertices) {
    MeshBuilder builder;
    builder.Smooth().Sphere({0, 1, 0}, 0.2f, 48);
    builder.Flat().Box({2, 0, 0}, Vec3(1));
    MeshData data = builder.Take();
    data.Submeshes.emplace_back(); // an empty one stays, empty
    for (Vertex& vertex : data.Vertices) {
        vertex.Bones = {vertex.Position.x > 1 ? std::uint8_t{1} : std::uint8_t{0}, 0};
    }
    data.BindPoses.resize(2);

    const float cell = 0.05f;
    const MeshData coarse = Simplified(data, cell);
    EXPECT_LT(coarse.Vertices.size(), data.Vertices.size() / 3);
    EXPECT_EQ(coarse.Submeshes.size(), data.Submeshes.size());
    EXPECT_TRUE(coarse.Submeshes[1].empty());
    EXPECT_EQ(coarse.BindPoses.size(), 2u);
    Bounds before;
    Bounds after;
    for (const Vertex& vertex : data.Vertices) {
        before.Include(vertex.Position);
    }
    int boxCorners = 0;
    for (const Vertex& vertex : coarse.Vertices) {
        after.Include(vertex.Position);
        EXPECT_EQ(vertex.Bones[0], vertex.Position.x > 1 ? 1 : 0) << "a vertex joined another bone's";
        boxCorners += glm::all(glm::epsilonEqual(glm::abs(vertex.Position - Vec3(2, 0, 0)), Vec3(0.5f), 1e-5f));
    }
    EXPECT_EQ(boxCorners, 24) << "each corner of each face of the box stays";
    EXPECT_LT(glm::distance(before.Min, after.Min), cell);
    EXPECT_LT(glm::distance(before.Max, after.Max), cell);
    const auto& triangles = coarse.Submeshes[0];
    for (size_t i = 0; i < triangles.size(); i += 3) {
        ASSERT_TRUE(triangles[i] != triangles[i + 1] && triangles[i + 1] != triangles[i + 2] &&
                    triangles[i] != triangles[i + 2]);
        ASSERT_LT(std::max({triangles[i], triangles[i + 1], triangles[i + 2]}), coarse.Vertices.size());
    }
}

// A renderer draws the coarser copies from their distances on, nearer through a scope, and a mesh keeps one copy a
// cell size until it changes.
TEST(MeshDetail, ARendererChoosesItsLevelByDistanceAndZoom) {
    TestEngine engine;
    MeshBuilder builder;
    builder.Smooth().Sphere({}, 0.5f, 32);
    SceneObject& object = SceneObject::Create("Ball");
    auto& renderer = AddMesh(object, std::make_shared<Mesh>(builder.Take()));
    renderer.DetailLevels = {{10, 0.02f}, {20, 0.08f}};
    const Mesh& full = *renderer.SharedMesh;
    struct Case {
        float Distance;
        float Zoom;
        float Cell;
    };
    for (const Case& view :
         {Case{5, 1, 0}, Case{12, 1, 0.02f}, Case{25, 1, 0.08f}, Case{25, 3, 0}, Case{25, 2, 0.02f}}) {
        SCOPED_TRACE(testing::Message() << view.Distance << " " << view.Zoom);
        const PlacedMesh placed = renderer.Place({.Position = {0, 0, -view.Distance}, .Zoom = view.Zoom});
        EXPECT_EQ(placed.Shape, view.Cell > 0 ? &full.Coarser(view.Cell) : &full);
    }
    const Mesh* before = &full.Coarser(0.02f);
    EXPECT_EQ(before, &full.Coarser(0.02f));
    const size_t vertices = before->Data().Vertices.size();
    MeshBuilder box;
    box.Box({}, Vec3(1));
    renderer.SharedMesh->Edit() = box.Take();
    EXPECT_NE(full.Coarser(0.02f).Data().Vertices.size(), vertices) << "a changed mesh has new copies";
}

// Parts drawn in one call look as they do apart, near and far: the joined mesh holds their vertices as they are, its
// coarse copy holds their coarse copies, and the same parts give the same mesh until one changes.
TEST(MeshDetail, AJoinedMeshIsItsPartsAtEveryLevel) {
    TestEngine engine;
    MeshBuilder ball;
    ball.Smooth().Sphere({}, 0.5f, 32);
    MeshBuilder box;
    box.Bone(1).Box({2, 0, 0}, Vec3(1));
    const auto first = std::make_shared<Mesh>(ball.Take());
    MeshData second = box.Take();
    second.BindPoses.resize(2);
    const auto other = std::make_shared<Mesh>(std::move(second));
    const std::array parts{other, first};
    const MeshPtr joined = Joined(parts);
    EXPECT_EQ(Joined(parts), joined);

    for (const float cell : {0.0f, 0.08f}) {
        SCOPED_TRACE(cell);
        const auto level = [cell](const Mesh& mesh) -> const MeshData& {
            return cell > 0 ? mesh.Coarser(cell).Data() : mesh.Data();
        };
        const MeshData& together = level(*joined);
        const MeshData& a = level(*other);
        const MeshData& b = level(*first);
        ASSERT_EQ(together.Vertices.size(), a.Vertices.size() + b.Vertices.size());
        EXPECT_TRUE(std::ranges::equal(std::span(together.Vertices).first(a.Vertices.size()), a.Vertices));
        EXPECT_TRUE(std::ranges::equal(std::span(together.Vertices).last(b.Vertices.size()), b.Vertices));
        ASSERT_EQ(together.Submeshes.size(), 1u);
        EXPECT_EQ(together.Submeshes[0].size(), a.Submeshes[0].size() + b.Submeshes[0].size());
        EXPECT_EQ(together.Submeshes[0].back(), b.Submeshes[0].back() + a.Vertices.size());
        EXPECT_EQ(together.BindPoses.size(), 2u);
    }
    first->Edit();
    EXPECT_NE(Joined(parts), joined) << "an edited part makes a new mesh";
}

} // namespace
} // namespace kovar
