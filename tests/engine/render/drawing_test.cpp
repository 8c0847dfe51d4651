/*
 * Draws small scenes and interface lists into a window, captures the picture and compares single
 * pixels, draw calls and triangle counts with what the geometry demands. The fixture owns the
 * window, a root object and one camera; a helper projects a world point through that camera and
 * reads the pixel there. A capture takes in the scene as it stands, so tests change something and
 * look again without running frames. Statistics describe the latest drawing, so they are read
 * after the capture they are about. The last test manages its own engines, with and without a
 * window.
 */
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture.h"
#include "support/showcase_scene.h"
#include "support/windowed_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

constexpr int Side = 320;
constexpr Color32 Red = Colors::Red;
constexpr Color32 Green = Colors::Green;
constexpr Color32 Black = Colors::Black;

MeshRenderer& AddBox(SceneObject& parent, Vec3 center, Vec3 size, Material material = {}) {
    SceneObject& box = parent.AddChild("Box");
    box.SetPosition(center);
    return AddMesh(box, MeshBuilder().Box({}, size).Build(), MakeMaterial(std::move(material)));
}

// Each corner's texture coordinate also places it in the area, so the whole texture spans the
// rectangle.
void AddRect(DrawList& list, Rect area, Color32 tint, const DrawState& state = {}) {
    const auto corner = [&](Vec2 uv) { return DrawVertex{area.Min + uv * area.Size(), uv, tint}; };
    list.AddQuads(state, std::array{corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
    list.SetVisible(true);
}

class Drawing : public testing::Test {
protected:
    // Where nothing is drawn, the tests count on one plain background colour.
    Drawing() { Eye.Clear = ClearMode::SolidColor; }

    // Captures a new picture at each call and reads it where Eye sees the point. Whatever lies in
    // front of the point on that line gives the colour, so callers choose points on visible faces.
    Color32 PixelAt(Vec3 world) const {
        const Vec3 screen = Eye.WorldToScreenPoint(world);
        return Screen::Capture().At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // Must stay the first member: the root and the camera below are created in the running engine.
    WindowedEngine Game{Side, Side};
    SceneObject& Root = SceneObject::Create("Root");
    Camera& Eye = Spawn<Camera>();
};

TEST_F(Drawing, CamerasDrawTheirLayersInOrderOfDepth) {
    constexpr Layer overlay{5};
    const MeshRenderer& near = AddBox(Root, {0, 0, 4}, {3, 1, 1}, {.Tint = Colors::Red, .Unlit = true});
    AddBox(Root, {0, 0, 9}, Vec3(1), {.Tint = Colors::Green, .Unlit = true}).Object().SetLayer(overlay);
    const MeshRenderer& behind = AddBox(Root, {0, 0, -9}, Vec3(1));
    EXPECT_EQ(PixelAt({0, 0, 4}), Red);
    EXPECT_TRUE(near.IsVisible());
    EXPECT_FALSE(behind.IsVisible());

    auto& second = Spawn<Camera>();
    // Clearing depth alone keeps the first camera's colours but forgets its distances, so the
    // green box at 9 covers the red one at 4. It looks smaller, so red remains beside it.
    second.Clear = ClearMode::DepthOnly;
    second.CullingMask = overlay;
    for (const int quality : {0, 2}) {
        Screen::SetQualityLevel(quality);
        EXPECT_EQ(PixelAt({0, 0, 4}), Green);
        EXPECT_EQ(PixelAt({1, 0, 4}), Red);
    }
    // Now the second camera draws first, and Eye's solid clear paints over its work.
    second.Depth = -1;
    EXPECT_EQ(PixelAt({0, 0, 4}), Red);
}

TEST_F(Drawing, SceneryAndMovingThingsCastShadowsAndOnlyCornersDarken) {
    Light& sun = AddSun(Root, 45, 90);
    SceneObject& scenery = Root.AddChild("Scenery");
    scenery.Add<StaticBatch>();
    AddBox(scenery, {0, -0.5f, 0}, {20, 1, 20});
    AddBox(scenery, {0, 1.5f, 4}, {2, 3, 2});
    SceneObject& mover = AddBox(Root, {0, 1.5f, -4}, {2, 3, 2}).Object();
    Eye.Object().SetPose({0, 10, 0}, Euler(90, 0, 0));
    Eye.Orthographic = true;
    // Half the height of the view: 16 units over 320 pixels, so 20 pixels to a unit.
    Eye.OrthographicSize = 8;

    const int open = PixelAt({5, 0, 0}).R;
    // Under a sun at 45 degrees a box 3 high shades the floor from its side at x -1 out to about
    // -4. So -3.2 lies in shadow, and 5, on the sunny side, does not.
    const int shadow = PixelAt({-3.2f, 0, 4}).R;
    EXPECT_LT(shadow, open - 50);
    // The mover is no part of the static batch, yet its shadow must be as dark as that of the
    // scenery.
    EXPECT_NEAR(PixelAt({-3.2f, 0, -4}).R, shadow, 3);
    // This spot is on the sunny side, only 0.3 from the wall, so what darkens it is the corner and
    // not a shadow.
    EXPECT_LT(PixelAt({1.3f, 0, 4}).R, open - 20) << "the foot of the wall";
    EXPECT_NEAR(PixelAt({0.8f, 3, 4}).R, open, 5) << "the edge of its top";

    mover.SetActive(false);
    EXPECT_NEAR(PixelAt({-3.2f, 0, -4}).R, open, 3);
    // The light now travels towards positive x, and the shadow of the static scenery has to change
    // sides with it.
    sun.Object().SetRotation(Euler(45, 90, 0));
    EXPECT_NEAR(PixelAt({3.2f, 0, 4}).R, shadow, 3);
}

TEST_F(Drawing, SceneryOfAKindWithFewTrianglesInACellIsDrawnTogether) {
    SceneObject& scenery = Root.AddChild("Scenery");
    scenery.Add<StaticBatch>();
    const Material lone{.Tint = Colors::Red, .Unlit = true};
    const Material crowd{.Tint = Colors::Green, .Unlit = true};
    const std::array loners{Vec3(-45, 0, 5), Vec3(-15, 0, 5), Vec3(15, 0, 5), Vec3(45, 0, 5)};
    for (const Vec3 at : loners) {
        AddBox(scenery, at, Vec3(2), lone);
    }
    // Thirty-six boxes are more triangles than a draw call costs: each crowd keeps its own cell.
    for (const float x : {-38.5f, 21.5f}) {
        // Six rows of six, 3 apart, so a crowd reaches from its first place to 15 beyond it on
        // both axes.
        for (int i = 0; i < 36; ++i) {
            AddBox(scenery, {x + static_cast<float>(i % 6) * 3, 0, -38.5f + static_cast<float>(i / 6) * 3}, Vec3(2),
                   crowd);
        }
    }
    Eye.Object().SetPose({0, 10, 0}, Euler(90, 0, 0));
    Eye.Orthographic = true;
    Eye.OrthographicSize = 55;

    for (const Vec3 at : loners) {
        EXPECT_EQ(PixelAt(at + Vec3(0, 1, 0)), Red) << at.x;
    }
    // The first box of the last row, at -38.5 + 5 * 3; the next check takes the last box of the
    // first row, at 21.5 + 5 * 3.
    EXPECT_EQ(PixelAt({-38.5f, 1, -23.5f}), Green);
    EXPECT_EQ(PixelAt({36.5f, 1, -38.5f}), Green);
    // One call for the four loners, though they stand 30 apart, and one for each crowd.
    EXPECT_EQ(Screen::Statistics().SceneDrawCalls, 3);
}

TEST_F(Drawing, SceneryWhollyBehindOccludersIsLeftOutAndNothingElse) {
    SceneObject& scenery = Root.AddChild("Scenery");
    auto& batch = scenery.Add<StaticBatch>();
    // Small cells keep the things behind the wall apart, so that one can be left out while its
    // neighbours are drawn.
    batch.CellSize = 2;
    // Triangles of everything but the crates, which are counted on their own below.
    int all = 0;
    const auto add = [&](Vec3 center, Vec3 size, Material look) {
        all += static_cast<int>(AddBox(scenery, center, size, std::move(look)).SharedMesh->Data().TriangleCount());
    };
    // A wall of two halves that meet, one taller; it is lit, so it never shares a cell with what stands behind it.
    for (const auto& [center, size] :
         {std::pair(Vec3(-1.5f, 1.5f, 10), Vec3(3, 3, 0.4f)), std::pair(Vec3(1.5f, 1.7f, 10), Vec3(3, 3.4f, 0.4f))}) {
        add(center, size, {});
        // The occluder has exactly the size of the box that is drawn; a larger one would hide
        // things that can still be seen.
        batch.Occluders.push_back({center, size, {}});
    }
    add({7, 1, 16}, Vec3(2), {.Tint = Colors::Green, .Unlit = true});
    // Its top shows over the wall in a band about as high as a pixel of the occluders' picture.
    add({-3.5f, 2, 16}, {1, 4, 1}, {.Tint = Colors::Blue, .Unlit = true});
    // Behind the seam, a stack of crates with more triangles than a draw call costs.
    MeshBuilder crates;
    // A block of three by three by three crates. Its top is below 1.8, well under the lower half
    // of the wall at 3.
    for (int i = 0; i < 27; ++i) {
        crates.Box({static_cast<float>(i % 3) * 0.6f - 0.6f, static_cast<float>(i / 3 % 3) * 0.6f + 0.3f,
                    static_cast<float>(i / 9) * 0.6f - 0.6f},
                   Vec3(0.55f));
    }
    SceneObject& stack = scenery.AddChild("Crates");
    stack.SetPosition({0, 0, 16});
    const auto hidden =
        static_cast<int>(AddMesh(stack, crates.Build(), MakeMaterial({.Tint = Colors::Red, .Unlit = true}))
                             .SharedMesh->Data()
                             .TriangleCount());
    // Fog tints the far a little.
    const auto shows = [&](Vec3 at, Color32 colour) {
        const Color32 seen = PixelAt(at);
        return std::abs(seen.R - colour.R) + std::abs(seen.G - colour.G) + std::abs(seen.B - colour.B) < 24;
    };

    Eye.Object().SetPose({0, 1.5f, 0}, {});
    EXPECT_TRUE(shows({7, 1, 15}, Green)) << "beside the wall";
    // From the eye at 1.5 the line to this point passes the wall's face at z 9.8 at a height of
    // about 3.03, barely over its top at 3.
    EXPECT_TRUE(shows({-3.5f, 3.92f, 15.5f}, Colors::Blue)) << "over the wall";
    // Equality works both ways: the crates were left out, and nothing else was.
    EXPECT_EQ(Screen::Statistics().SceneTriangles, all) << "after the frame that bakes the shadows";
    Eye.Object().SetPose({0, 9, 0}, Euler(20, 0, 0));
    // From a height of 9 the line to the crates is still above 4 when it passes the wall, clear of
    // the taller half too.
    EXPECT_TRUE(shows({0, 1.8f, 15.4f}, Red)) << "over the wall from above";

    // Through a scope the wall hides the same, and the tall box still shows over it.
    Eye.FieldOfView = 8;
    Eye.Object().SetPose({0, 1.5f, 0}, LookRotation(Vec3(0, 1, 16) - Vec3(0, 1.5f, 0)));
    EXPECT_FALSE(shows({0, 1.5f, 9.7f}, Red));
    // Fewer triangles than the crates have by themselves, so they cannot have been sent and merely
    // covered by the wall.
    EXPECT_LT(Screen::Statistics().SceneTriangles, hidden);
    Eye.Object().SetPose({0, 1.5f, 0}, LookRotation(Vec3(-3.5f, 3.92f, 15.5f) - Vec3(0, 1.5f, 0)));
    EXPECT_TRUE(shows({-3.5f, 3.92f, 15.5f}, Colors::Blue));

    // Just before the wall the near plane cuts its face away, and the eye sees through it.
    Eye.FieldOfView = 60;
    const Vec3 crate(0, 0.9f, 15.13f);
    // The eye is 0.095 before the wall's face at 9.8. An occluder cut open by the near plane must
    // no longer hide what is behind it.
    Eye.Object().SetPose({0.5f, 1.2f, 9.705f}, LookRotation(crate - Vec3(0.5f, 1.2f, 9.705f)));
    EXPECT_TRUE(shows(crate, Red));
}

TEST_F(Drawing, ASkinnedMeshFollowsItsBoneIntoView) {
    SceneObject& bone = Root.AddChild("Bone");
    // The vertices lie 50 behind the origin and the bind pose moves them back by 50, so the box
    // ends up around its bone. Judged by its unposed vertices the mesh would be behind the camera
    // and be dropped.
    MeshData data = MeshBuilder().Bone(1).Box({0, 0, -50}, Vec3(1)).Take();
    data.BindPoses = {Mat4(), Compose({0, 0, 50}, {})};
    auto& renderer = Root.Add<SkinnedMeshRenderer>();
    renderer.SharedMesh = std::make_shared<Mesh>(std::move(data));
    renderer.Materials = {MakeMaterial({.Tint = Colors::Red, .Unlit = true})};
    renderer.Bones = {Root, bone};
    bone.SetPosition({2, 1, 6});
    EXPECT_EQ(PixelAt(bone.Position()), Red);
}

TEST_F(Drawing, SkinnedPartsOnOneSkeletonAndOnAnotherFollowTheirOwnBones) {
    SceneObject& shared = Root.AddChild("Shared");
    SceneObject& other = Root.AddChild("Other");
    const auto addPart = [&](Vec3 inBone, Color tint, SceneObject& bone) {
        MeshData data = MeshBuilder().Bone(1).Box(inBone + Vec3(0, 0, -50), Vec3(1)).Take();
        data.BindPoses = {Mat4(), Compose({0, 0, 50}, {})};
        auto& renderer = Root.AddChild("Part").Add<SkinnedMeshRenderer>();
        renderer.SharedMesh = std::make_shared<Mesh>(std::move(data));
        renderer.Materials = {MakeMaterial({.Tint = tint, .Unlit = true})};
        renderer.Bones = {Root, bone};
    };
    addPart({}, Colors::Red, shared);
    addPart({2, 0, 0}, Colors::Green, shared);
    addPart({}, Colors::Blue, other);
    other.SetPosition({3, -2, 8});
    // The shared skeleton moves between two captures: both of its parts must follow it, each at
    // its own offset, while the part on the other skeleton stays where it was.
    for (const Vec3 at : {Vec3(-2, 1, 8), Vec3(-3, -1, 9)}) {
        shared.SetPosition(at);
        EXPECT_EQ(PixelAt(at), Red);
        EXPECT_EQ(PixelAt(at + Vec3(2, 0, 0)), Green);
        EXPECT_EQ(PixelAt(other.Position()), Color32(Colors::Blue));
    }
}

// A character's parts: one call draws those that show, as they are dressed; one that looks otherwise, or all of them
// when the joining renderer is off, draw themselves.
TEST_F(Drawing, JoinedSkinnedPartsDrawInOneCallAsTheyAreDressedAndHidden) {
    SceneObject& bone = Root.AddChild("Bone");
    const MaterialPtr plain = MakeMaterial({.Unlit = true});
    const auto boxIn = [](Vec3 inBone, Color tint) {
        // The colour is in the vertices, so parts of different colours can share one material and
        // hence one call.
        MeshData data = MeshBuilder().Bone(1).Paint(tint).Box(inBone + Vec3(0, 0, -50), Vec3(1)).Take();
        data.BindPoses = {Mat4(), Compose({0, 0, 50}, {})};
        return std::make_shared<Mesh>(std::move(data));
    };
    const auto addPart = [&](const MeshPtr& mesh) -> SkinnedMeshRenderer& {
        auto& renderer = Root.AddChild("Part").Add<SkinnedMeshRenderer>();
        renderer.SharedMesh = mesh;
        renderer.Materials = {plain};
        renderer.Bones = {Root, bone};
        return renderer;
    };
    SkinnedMeshRenderer& left = addPart(boxIn({-1.5f, 0, 0}, Colors::Red));
    SkinnedMeshRenderer& right = addPart(boxIn({1.5f, 0, 0}, Colors::Green));
    auto& figure = Root.Add<SkinnedMeshRenderer>();
    figure.Materials = {plain};
    figure.Bones = {Root, bone};
    figure.Join({left, right});
    const Vec3 leftAt(-1.5f, 0, 8);
    const Vec3 rightAt(1.5f, 0, 8);
    // The count of calls belongs to the second of the two captures made here.
    const auto expect = [&](Color32 leftColor, Color32 rightColor, int draws) {
        EXPECT_EQ(PixelAt(leftAt), leftColor);
        EXPECT_EQ(PixelAt(rightAt), rightColor);
        EXPECT_EQ(Screen::Statistics().SceneDrawCalls, draws);
    };

    bone.SetPosition({0, 0, 8});
    expect(Red, Green, 1);
    // The joined figure did the drawing, but the part still has to count as visible.
    EXPECT_TRUE(left.IsVisible());
    right.SetEnabled(false);
    expect(Red, Black, 1);
    right.SetEnabled(true);
    // The joined mesh must notice a part that is given another mesh, and below also one whose mesh
    // is edited in place.
    left.SharedMesh = boxIn({-1.5f, 0, 0}, Colors::Blue);
    expect(Colors::Blue, Green, 1);
    for (Vertex& vertex : left.SharedMesh->Edit().Vertices) {
        vertex.Tint = Colors::White;
    }
    expect(Colors::White, Green, 1);
    // It looks the same but is another material object, and that is enough to make the part draw
    // by itself.
    right.Materials = {MakeMaterial({.Unlit = true})};
    expect(Colors::White, Green, 2);
    right.Materials = {plain};
    // Without the figure the parts draw separately, so it takes two calls although they share a
    // material again.
    figure.SetEnabled(false);
    expect(Colors::White, Green, 2);
}

TEST_F(Drawing, PointLightsAndLightmapsColourASurface) {
    MeshRenderer& wall = AddBox(Root, {0, 0, 5}, {9, 9, 1});
    const int unlit = PixelAt({0, 0, 4.5f}).R;
    auto& lamp = Spawn<Light>();
    lamp.Type = LightType::Point;
    lamp.Range = 2;
    lamp.Object().SetPosition({0, 0, 4});
    EXPECT_GT(PixelAt({0, 0, 4.5f}).R, unlit + 30);
    // From the lamp to this point is about 2.26, the root of 2.2 squared plus 0.5 squared, which
    // is just outside the range of 2.
    EXPECT_NEAR(PixelAt({2.2f, 0, 4.5f}).R, unlit, 2);

    Lighting::Current().Lightmaps = {{std::make_shared<Texture>(Image(2, 2, Green))}};
    wall.LightmapIndex = 0;
    // Pure green: once the wall has a lightmap, the lamp half a unit before it adds nothing.
    EXPECT_EQ(PixelAt({0, 0, 4.5f}), Green);
}

// A figure without a texture gets its fog at the vertices, a textured box at each pixel: both fade alike into the
// fog with depth.
TEST_F(Drawing, FogHidesTheFarAlikeOnAFigureAndOnATexturedBox) {
    Lighting::Current().Fog = {.Tint = Colors::White, .Start = 10, .End = 50, .Amount = 0.8f};
    const auto white = std::make_shared<Texture>(Image(1, 1, Colors::White));
    const MaterialPtr red = MakeMaterial({.Tint = Colors::Red});
    // Low enough for the first row to pass whatever its colour; after that, each row is compared
    // with the one before.
    int paler = -100;
    for (const float row : {-1.f, 0.f, 1.f}) {
        // The rows lie at 5, 25 and 45. Places and sizes grow with the distance, so each pair
        // looks equally large and hides no other. The front faces are at 4.5, 22.5 and 40.5, one
        // before the fog begins and two inside it.
        const float z = 25 + row * 20;
        SCOPED_TRACE(z);
        const Vec3 left(-0.12f * z, row * 0.3f * z, z);
        const Vec3 right(0.12f * z, row * 0.3f * z, z);
        MeshData data = MeshBuilder().Box(left, Vec3(0.2f * z)).Take();
        data.BindPoses = {Mat4()};
        auto& figure = Root.AddChild("Figure").Add<SkinnedMeshRenderer>();
        figure.SharedMesh = std::make_shared<Mesh>(std::move(data));
        figure.Materials = {red};
        figure.Bones = {Root};
        figure.ReceivesShadows = false;
        AddBox(Root, right, Vec3(0.2f * z), {.Tint = Colors::Red, .MainTexture = white}).ReceivesShadows = false;
        const Vec3 front(0, 0, -0.1f * z);
        const Color32 plain = PixelAt(left + front);
        const Color32 textured = PixelAt(right + front);
        EXPECT_NEAR(plain.R, textured.R, 2);
        EXPECT_NEAR(plain.G, textured.G, 2);
        EXPECT_NEAR(plain.B, textured.B, 2);
        // White fog raises the green of a red surface, so green measures how much fog there is.
        EXPECT_GT(plain.G, paler + 20) << "the farther, the paler";
        paler = plain.G;
    }
}

TEST_F(Drawing, ListsAreSortedClippedMaskedAndSentOnlyWhenChanged) {
    const auto texture = std::make_shared<Texture>(Image(8, 8, Red));
    DrawList top;
    DrawList bottom;
    // This list was created first, so only its sort order puts it over the other.
    top.SortOrder = 1;
    // A radius of 32 on a square of 64 leaves a circle, so near the corner the list below shows
    // through.
    AddRect(top, {{0, 0}, {64, 64}}, Colors::Blue, {.Mask = RoundedMask{{{0, 0}, {64, 64}}, 32}});
    AddRect(bottom, {{0, 0}, {Side, Side}}, Colors::White, {texture, Rect{{0, 0}, {100, Side}}});
    // Captured at twice the size: pixel 64 is 32 in the list's units, and the clip edge at 100
    // falls between pixels 199 and 200.
    const Image first = Screen::Capture(2);
    EXPECT_EQ(first.At(64, 64), Color32(Colors::Blue));
    EXPECT_EQ(first.At(4, 4), Red);
    EXPECT_EQ(first.At(199, 220), Red);
    EXPECT_EQ(first.At(200, 220), Black);

    // Replaces the upper four of the texture's eight rows, so only the far half of the rectangle's
    // height turns green.
    texture->Update(Image(8, 4, Green), 0, 4);
    const Image second = Screen::Capture();
    EXPECT_EQ(second.At(90, 300), Green);
    EXPECT_EQ(second.At(90, 10), Red);
    EXPECT_EQ(Screen::Statistics().CanvasDrawCalls, 2);
    // Neither list changed since the first capture, so their vertices are not sent again, even
    // though the texture did change.
    EXPECT_EQ(Screen::Statistics().CanvasUploads, 0);
}

TEST_F(Drawing, BlurSparesTheCamerasOwnListsAndFocusSparesItsDistance) {
    // The white box ends at x 0, the middle of the picture. The pixel just left of it is pure
    // white when sharp and takes in some of the black beside it when blurred.
    AddBox(Root, {-5, 0, 5}, {10, 10, 0.01f}, {.Unlit = true});
    DrawList list;
    // Ties the list to this camera: it lies over what the camera blurs, and it goes when the
    // camera is switched off.
    list.InFrontOf = Eye;
    AddRect(list, {{0, 0}, {Side, 10}}, Red);
    auto& focus = Eye.Object().Add<DepthOfField>();
    const auto atEdge = [] { return Screen::Capture().At(Side / 2 - 1, Side / 2).G; };
    focus.FocusDistance = 5;
    EXPECT_EQ(atEdge(), 255);
    focus.FocusDistance = 1;
    EXPECT_LT(atEdge(), 230);

    focus.SetEnabled(false);
    Eye.Object().Add<BlurEffect>();
    EXPECT_LT(atEdge(), 230);
    EXPECT_EQ(Screen::Capture().At(5, 9), Red);
    Eye.SetEnabled(false);
    EXPECT_EQ(Screen::Capture().At(5, 9), Black);
}

TEST_F(Drawing, APictureFramesItsSubjectAloneOnAClearGround) {
    // Surrounds the origin in the open scene, so it would spoil the picture if the picture did not
    // leave that scene out.
    AddBox(Root, {}, Vec3(50));
    const Image picture = RenderPicture(
        [](SceneObject& root) {
            AddBox(root, {}, {2, 1, 1},
                   {.Tint = Colors::Red.WithAlpha(0.5f), .Blend = BlendMode::Alpha, .Unlit = true});
        },
        {.Width = 40, .Height = 40, .Pitch = 0, .Yaw = 0, .Margin = 0});
    // The subject is twice as wide as it is high and there is no margin, so it touches both sides
    // and leaves row 8 empty. Red stays at 255 beside an alpha of 128, so the colour is not
    // multiplied by its alpha.
    EXPECT_EQ(picture.At(0, 20).R, 255);
    EXPECT_NEAR(picture.At(39, 20).A, 128, 1);
    EXPECT_EQ(picture.At(20, 8).A, 0);
}

TEST(DrawingAcrossEngines, ATextureOutlivesItsWindowAndHeadlessMakesNothing) {
    // Made before any engine exists and used in two windows one after the other, so it must not
    // depend on the window that first drew it.
    const auto texture = std::make_shared<Texture>(Image(1, 1, Green));
    TestEngine headless;
    BuildShowcase();
    // The builder fails the test if it is ever called: without a window no mesh may be built.
    AddMesh(SceneObject::Create("Lazy"), LazyMesh([](MeshBuilder&) { ADD_FAILURE(); }));
    for (int window = 0; window < 2; ++window) {
        WindowedEngine engine(Side, Side);
        DrawList list;
        AddRect(list, {{0, 0}, {Side, Side}}, Colors::White, {texture});
        Screen::SetDrawing(true);
        // The static calls on Screen answer for the engine that ran last, so the capture is empty
        // here and holds the picture once the window's engine has run.
        headless.RunFrames();
        EXPECT_TRUE(Screen::Capture().IsEmpty());
        engine.RunFrames();
        EXPECT_EQ(Screen::Statistics().CanvasDrawCalls, 1);
        EXPECT_EQ(Screen::Capture().At(5, 5), Green);
    }
}

} // namespace
} // namespace kovar
