/*
 * Tests a debug marker that shows itself in the editor only and can be dropped onto the ground.
 * The first test runs the same steps with the platform's editor flag off and on, so each visible
 * part is expected exactly when the flag is set. The second places the marker above a floor and
 * then where there is none, to fix what a drop changes and what it leaves alone.
 */
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/platform.h"
#include "engine/scene/scenes.h"
#include "match/bots/debug_gizmo.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

bool Shown(std::string_view name) {
    return static_cast<bool>(Scenes::FindObject(name));
}

TEST(DebugGizmoTest, IsDrawnInTheEditorAndNowhereElse) {
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        Platform platform;
        platform.IsEditor = editor;
        TestEngine engine(platform);
        DebugGizmo& gizmo = Spawn<DebugGizmo>([](DebugGizmo& each) {
            each.Color = Colors::Yellow;
            each.Radius = 0.2f;
        });
        gizmo.Object().SetPosition({1, 2, 3});
        engine.RunFrames(2);
        const Handle<LineRenderer> line = gizmo.Object().GetComponentInChildren<LineRenderer>();
        EXPECT_EQ(static_cast<bool>(gizmo.Object().GetComponentInChildren<MeshRenderer>()), editor);
        ASSERT_EQ(static_cast<bool>(line), editor);
        if (editor) {
            // The forward line follows the object.
            gizmo.Object().SetPosition({4, 0, 0});
            engine.RunFrames(1);
            ASSERT_EQ(line->Points.size(), 2u);
            EXPECT_EQ(line->Points[0], Vec3(4, 0, 0));
            // The line starts at the object and ends one unit along +z, the forward axis of an
            // object that has not been turned.
            EXPECT_EQ(line->Points[1], Vec3(4, 0, 1));
            EXPECT_EQ(line->StartColor, Colors::Yellow);
        }
        DebugGizmo::DrawLine({0, 0, 0}, {1, 0, 0}, Colors::Green);
        // The line is found straight after the call, before another frame has run.
        EXPECT_EQ(Shown("DebugLine"), editor);
        engine.RunFrames(1);
        EXPECT_FALSE(Shown("DebugLine")) << "a line lasts one frame";
    }
}

TEST(DebugGizmoTest, DropSetsTheObjectOnTheFloorBelowKeepingItsTurn) {
    TestEngine engine;
    SceneObject& floor = SceneObject::Create("Floor");
    floor.Add<BoxCollider>(Vec3(10, 1, 10));
    // The box is 1 high, so a centre at -0.5 puts its top at y = 0, the height expected after the
    // drop. It reaches 5 units each way in x and z: (1, 2) lies over it, (50, 50) does not.
    floor.SetPosition({0, -0.5f, 0});
    DebugGizmo& gizmo = Spawn<DebugGizmo>();
    gizmo.Object().SetPose({1, 1.5f, 2}, Euler(20, 90, 10));
    engine.RunFrames(1);
    gizmo.Drop();
    EXPECT_NEAR(gizmo.Object().Position().y, 0, 1e-4f);
    EXPECT_NEAR(gizmo.Object().Position().x, 1, 1e-4f);
    const Vec3 angles = EulerAngles(gizmo.Object().Rotation());
    // The tilts of 20 and 10 degrees are levelled out; the turn of 90 about y stays.
    EXPECT_NEAR(angles.x, 0, 1e-3f);
    EXPECT_NEAR(angles.y, 90, 1e-3f);
    EXPECT_NEAR(angles.z, 0, 1e-3f);
    // Nothing below: it stays.
    gizmo.Object().SetPosition({50, 5, 50});
    gizmo.Drop();
    EXPECT_EQ(gizmo.Object().Position(), Vec3(50, 5, 50));
}

} // namespace
} // namespace kovar
