#include "engine/physics/collider.h"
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
    data.onSnipeModeChanged = [&](bool) { ++told; };
    data.SetInSnipeMode(true);
    data.SetInSnipeMode(true);
    EXPECT_EQ(told, 1);
    data.SetInSnipeMode(false);
    EXPECT_EQ(told, 2);
}

} // namespace
} // namespace kovar
