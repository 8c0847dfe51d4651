/*
 * Checks that VorlanMeshCombiner replaces the renderers under an object by one SkinnedMeshRenderer
 * without changing the picture. The fixture opens a small window, points a camera at the origin
 * and offers coloured boxes as parts. Tests add the parts first and then the combiner, whose work
 * is done once a frame has run. Results are read from the combined renderer, from the parts'
 * enabled flags and from captured pixels.
 */
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "support/windowed_engine.h"
#include "ui/framework/tools/mesh_combiner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kovar {
namespace {

constexpr int Side = 240;

// Game is declared first because members are built in that order, and the camera and the model are
// created in the running engine. The materials are unlit so that a box shows its exact tint and
// pixels can be counted by colour.
class MeshCombinerTest : public testing::Test {
protected:
    MeshCombinerTest() {
        Eye.Clear = ClearMode::SolidColor;
        Eye.BackgroundColor = Colors::Black;
        Eye.Object().SetPosition({0, 0, -8});
    }

    MeshRenderer& AddPart(SceneObject& parent, const char* name, Vec3 at, const MaterialPtr& material) {
        SceneObject& part = parent.AddChild(name);
        part.SetPosition(at);
        part.SetRotation(Euler(0, 30, 20));
        return AddMesh(part, MeshBuilder().Box({}, Vec3(1)).Build(), material);
    }

    // Counts the pixels that differ in any way. Both images must have the same size, since the
    // index runs over the first one's pixels and is used for both.
    static int Differing(const Image& a, const Image& b) {
        int differing = 0;
        for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
            differing += a.Pixels()[i] == b.Pixels()[i] ? 0 : 1;
        }
        return differing;
    }

    WindowedEngine Game{Side, Side};
    Camera& Eye = Spawn<Camera>();
    SceneObject& Model = SceneObject::Create("Model");
    MaterialPtr A = MakeMaterial({.Tint = Colors::Red, .Unlit = true});
    MaterialPtr B = MakeMaterial({.Tint = Colors::Green, .Unlit = true});
};

TEST_F(MeshCombinerTest, ACombinedMeshDrawsAsItsPartsDidAndFollowsThem) {
    MeshRenderer& left = AddPart(Model, "Left", {-2, 0, 0}, A);
    MeshRenderer& right = AddPart(Model, "Right", {2, 1, 0}, A);
    SceneObject& kept = Model.AddChild("Kept");
    MeshRenderer& excluded = AddPart(kept, "Excluded", {0, -2, 0}, B);
    // Hidden before the first capture, so it is in neither picture, and the two bones expected
    // below show that the combiner skips inactive parts.
    AddPart(Model, "Hidden", {0, 2, 0}, B).Object().SetActive(false);
    const Image before = Screen::Capture();
    const auto red = std::ranges::count(before.Pixels(), Color32(Colors::Red));
    const auto green = std::ranges::count(before.Pixels(), Color32(Colors::Green));
    // Makes sure that both colours are really in view: two empty pictures would match as well.
    ASSERT_GT(red, 1000);
    ASSERT_GT(green, 500);

    auto& combiner = Model.Add<VorlanMeshCombiner>();
    // Only the parent is listed, yet the renderer on its child stays enabled, so an exclusion
    // covers what lies below it.
    combiner.ExcludedTransform().emplace_back(&kept);
    Game.RunFrames(1);
    const Handle<SkinnedMeshRenderer> combined = Model.GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(combined);
    // One bone per combined part, Left and Right, and twice the vertices of a single box.
    EXPECT_EQ(combined->Bones.size(), 2U);
    EXPECT_EQ(combined->SharedMesh->Data().Vertices.size(), 2 * left.SharedMesh->Data().Vertices.size());
    EXPECT_EQ(combined->Materials, std::vector<MaterialPtr>{A});
    EXPECT_FALSE(combined->CastsShadows);
    EXPECT_FALSE(left.IsEnabled());
    EXPECT_FALSE(right.IsEnabled());
    EXPECT_TRUE(excluded.IsEnabled());

    const Image after = Screen::Capture();
    // The limit is 240 * 240 / 500 = 115 pixels, which leaves room for small differences along the
    // edges.
    EXPECT_LT(Differing(before, after), Side * Side / 500) << "of " << Side * Side;

    // A part that moves takes its share of the mesh along.
    const Vec3 to{0, 0, 0};
    const Vec3 screen = Eye.WorldToScreenPoint(to);
    const auto pixel = [&] { return Screen::Capture().At(static_cast<int>(screen.x), static_cast<int>(screen.y)); };
    EXPECT_EQ(pixel(), Color32(Colors::Black));
    // The renderer of Left is disabled, but its object still serves as a bone, so moving the
    // object moves its share of the combined mesh into the black middle. Each call of pixel
    // captures a new picture.
    left.Object().SetPosition(to);
    EXPECT_EQ(pixel(), Color32(Colors::Red));
}

TEST_F(MeshCombinerTest, OnlyPartsOfTheFirstMaterialWhenAskedAndNothingWithoutParts) {
    // With same set, only the two parts of material A are merged and Three stays enabled. Without
    // it all three are merged, and the result still has A as its single material, so Three is
    // drawn with A as well.
    for (const bool same : {true, false}) {
        SceneObject& model = SceneObject::Create("Model");
        MeshRenderer& one = AddPart(model, "One", {-2, 0, 0}, A);
        AddPart(model, "Two", {0, 0, 0}, A);
        MeshRenderer& three = AddPart(model, "Three", {2, 0, 0}, B);
        auto& combiner = model.Add<VorlanMeshCombiner>();
        combiner.SetUseOnlyMeshesWithSameMaterial(same);
        Game.RunFrames(1);
        const Handle<SkinnedMeshRenderer> combined = model.GetComponent<SkinnedMeshRenderer>();
        ASSERT_TRUE(combined) << same;
        EXPECT_EQ(combined->Bones.size(), same ? 2U : 3U);
        EXPECT_EQ(combined->Materials, std::vector<MaterialPtr>{A});
        EXPECT_FALSE(one.IsEnabled());
        EXPECT_EQ(three.IsEnabled(), same);
    }
    SceneObject& empty = SceneObject::Create("Empty");
    // Combine is called directly here; with no parts it returns 0 and adds no renderer.
    EXPECT_EQ(empty.Add<VorlanMeshCombiner>().Combine(), 0);
    EXPECT_FALSE(empty.GetComponent<SkinnedMeshRenderer>());
}

} // namespace
} // namespace kovar
