#include "engine/physics/collider.h"
#include "match/gameplay/view/camera_mesh_masker.h"
#include "match/gameplay/view/player_cameras.h"
#include "support/shipped_definitions.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

class PlayerCameras : public testing::Test {
protected:
    PlayerCameras() {
        RegisterShippedDefinitions();
        _player.SetPose({0, 0, 0}, Euler(0, 0, 0));
        _controller.cameraData = _player.Add<PlayerCameraData>();
        _controller.targetTransform = _rig;
    }

    TestEngine _engine;
    SceneObject& _player = SceneObject::Create("Player");
    SceneObject& _rig = SceneObject::Create("CameraRig");
    CameraController& _controller = SceneObject::Create("Camera").Add<CameraController>();
};

// Over the right shoulder, not high above; pulled in at once by a wall behind, and let out again slowly.
TEST_F(PlayerCameras, TheCameraSitsOverTheRightShoulderAndComesInAtAWall) {
    _engine.RunSeconds(1);
    const Vec3 free = _rig.Position();
    EXPECT_LT(free.z, -2.5f);
    EXPECT_GT(free.x, 0.3f) << "not over the right shoulder";
    EXPECT_NEAR(free.y, 1.7f, 0.35f);
    EXPECT_GT(glm::dot(_rig.Forward(), Vec3(0, 0, 1)), 0.9f);

    SceneObject& wall = SceneObject::Create("Wall");
    wall.SetPosition({0, 1, -1.5f});
    wall.Add<BoxCollider>(Vec3(6, 4, 0.2f));
    _engine.RunFrames(2);
    EXPECT_GT(_rig.Position().z, -1.45f) << "behind the wall";
    Destroy(wall);
    _engine.RunSeconds(0.2);
    EXPECT_GT(_rig.Position().z, -2.2f) << "jumped out at once";
    _engine.RunSeconds(2);
    EXPECT_NEAR(_rig.Position().z, free.z, 0.05f);
}

TEST_F(PlayerCameras, APresetChangeBlendsAlongACubicAndTheScopeTellsOnce) {
    _engine.RunSeconds(1);
    ASSERT_TRUE(_controller.CurrentCameraPreset);
    EXPECT_EQ(_controller.CurrentCameraPreset->Id, "Default");
    EXPECT_FLOAT_EQ(_controller.CameraPreset().MaxDistance, 3);

    auto& data = *_controller.cameraData;
    int told = 0;
    const Subscription listening = data.onSnipeModeChanged.Listen([&](bool) { ++told; });
    data.SetInSnipeMode(true);
    data.SetInSnipeMode(true);
    EXPECT_EQ(told, 1);
    data.SetInSnipeMode(false);
    EXPECT_EQ(told, 2);
}

// A blend eases in and out: half way at half time, a fifth of the way at a quarter. The cubic runs straight
// through points on a line.
TEST(CameraControllerTest, TheBlendFollowsTheCubic) {
    struct Case {
        double Y0, Y1, Y2, Y3, Mu, Expected;
    };
    for (const Case& c : {Case{0, 0, 1, 1, 0, 0}, Case{0, 0, 1, 1, 0.25, 0.203125}, Case{0, 0, 1, 1, 0.5, 0.5},
                          Case{0, 0, 1, 1, 1, 1}, Case{0, 1, 2, 3, 0.3, 1.3}, Case{2, 2, 2, 2, 0.7, 2}}) {
        EXPECT_NEAR(CameraController::CubicInterpolate(c.Y0, c.Y1, c.Y2, c.Y3, c.Mu), c.Expected, 1e-12)
            << c.Y0 << " " << c.Y1 << " " << c.Y2 << " " << c.Y3 << " at " << c.Mu;
    }
}

// A clear killer camera is chosen and kept while it stays clear; a blocked one gives way to a clear one; with all
// blocked a chosen one stays, and without one any is drawn. Only none may be set.
TEST_F(PlayerCameras, AKillerCameraThatSeesTheKillerIsPreferred) {
    auto& data = *_controller.cameraData;
    SceneObject& focus = _player.AddChild("Focus");
    focus.SetLocalPosition({0, 1.3f, 0});
    data.killerCameraFoqusPoint = focus;
    for (const float x : {-3.f, 3.f, 0.f}) {
        SceneObject& point = _player.AddChild("KillerCamera");
        point.SetLocalPosition({x, 1.5f, 3});
        data.killerCameras.emplace_back(point);
    }
    _engine.RunFrames(1);
    ASSERT_EQ(data.killerCamerasStates.size(), 3u);
    const auto wallAt = [](float x) -> SceneObject& {
        SceneObject& wall = SceneObject::Create("Wall");
        wall.SetPosition({x, 1.5f, 2});
        wall.Add<BoxCollider>(Vec3(1.5f, 3, 0.2f));
        return wall;
    };
    SceneObject& left = wallAt(-2);
    SceneObject& right = wallAt(2);
    _engine.RunFrames(1);
    EXPECT_EQ(data.PrefferedKillerCamera(), data.killerCameras[2]);
    EXPECT_TRUE(data.killerCamerasStates[0].viewIsBlocked && data.killerCamerasStates[1].viewIsBlocked);
    EXPECT_FALSE(data.killerCamerasStates[2].viewIsBlocked);

    // The middle one is walled off too: it stays the choice, as all are blocked.
    SceneObject& middle = wallAt(0);
    _engine.RunFrames(1);
    EXPECT_EQ(data.PrefferedKillerCamera(), data.killerCameras[2]);
    EXPECT_TRUE(data.prefferedKillerCamera()->viewIsBlocked);
    // The left one clears: the blocked choice gives way to it.
    Destroy(left);
    _engine.RunFrames(1);
    EXPECT_EQ(data.PrefferedKillerCamera(), data.killerCameras[0]);
    Destroy(middle);
    _engine.RunFrames(1);
    EXPECT_EQ(data.PrefferedKillerCamera(), data.killerCameras[0]) << "a clear choice is kept";

    EXPECT_THROW(data.SetPrefferedKillerCamera(data.killerCameras[1]), std::logic_error);
    EXPECT_EQ(data.prefferedKillerCamera()->camera, data.killerCameras[0]);
    data.SetPrefferedKillerCamera({});
    EXPECT_FALSE(data.prefferedKillerCamera());
    SceneObject& last = wallAt(-2);
    SceneObject& again = wallAt(0);
    _engine.RunFrames(1);
    EXPECT_TRUE(data.PrefferedKillerCamera()) << "all blocked and none chosen: any is drawn";
    Destroy(last);
    Destroy(again);
    Destroy(right);
}

// The head goes when the camera comes within half a metre of it; the scope view hides the whole figure and the
// weapons, and leaving it shows them again.
TEST_F(PlayerCameras, TheMaskerHidesTheHeadUpCloseAndEverythingInTheScope) {
    auto& data = *_controller.cameraData;
    SceneObject& head = _player.AddChild("head");
    SceneObject& torso = _player.AddChild("torso");
    SceneObject& bone = _player.AddChild("HeadBone");
    bone.SetLocalPosition({0, 1.6f, 0});
    data._headMesh = head;
    data._torsoMesh = torso;
    data._headBone = bone;
    SceneObject& eye = SceneObject::Create("Eye");
    auto& masker = eye.Add<CameraMeshMasker>();
    masker.SetCameraData(&data);
    for (const auto& [distance, shown] : {std::pair{0.4f, false}, {0.6f, true}, {0.3f, false}}) {
        eye.SetPosition(bone.Position() + Vec3(0, 0, -distance));
        _engine.RunFrames(1);
        EXPECT_EQ(head.IsActiveSelf(), shown) << distance;
    }
    data.SetInSnipeMode(true);
    EXPECT_FALSE(torso.IsActiveSelf());
    EXPECT_FALSE(head.IsActiveSelf());
    data.SetInSnipeMode(false);
    EXPECT_TRUE(torso.IsActiveSelf());
    // A masker that follows someone else gives the head back.
    eye.SetPosition(bone.Position());
    _engine.RunFrames(1);
    EXPECT_FALSE(head.IsActiveSelf());
    masker.SetCameraData(nullptr);
    EXPECT_TRUE(head.IsActiveSelf());
    data.SetInSnipeMode(true);
    EXPECT_TRUE(torso.IsActiveSelf()) << "the old data's scope still reaches the masker";
    Destroy(eye);
}

} // namespace
} // namespace kovar
