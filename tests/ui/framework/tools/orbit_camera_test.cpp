/*
 * Checks two camera helpers over simulated time. vekCameraRotate drifts round a target, pauses in
 * photo mode, and flies to a focus and back to the pose it left. CameraSettings puts back a field
 * of view and rotation that were changed later. The Orbit fixture places the camera 5 behind the
 * target and measures its angle round it.
 */
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "support/test_engine.h"
#include "ui/framework/tools/orbit_camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kovar {
namespace {

struct Orbit {
    TestEngine Engine;
    SceneObject& Target = SceneObject::Create("Car");
    SceneObject& Focus = SceneObject::Create("Focus");
    Camera* Eye = nullptr;
    vekCameraRotate* Rotate = nullptr;

    Orbit() {
        Focus.SetPosition({0, 1, -2});
        // Camera, rotator and target are wired inside the callback, before the first frame runs.
        Instantiate([&](SceneObject& root) {
            root.SetPosition({0, 1, -5});
            Eye = &root.Add<Camera>();
            Eye->FieldOfView = 60;
            Rotate = &root.Add<vekCameraRotate>();
            Rotate->car = Target;
        });
        Engine.RunFrames(1);
    }

    /// Of the camera round the target, from -z towards +x.
    float Bearing() const {
        const Vec3 at = Eye->Object().Position();
        // At (0, 1, -5) this is atan2(0, 5) = 0 degrees, and at (5, 1, 0) it is atan2(5, 0) = 90.
        return glm::degrees(std::atan2(at.x, -at.z));
    }
};

TEST(OrbitCameraTest, DriftsRoundTheTargetUnlessInPhotoMode) {
    Orbit orbit;
    const float start = orbit.Bearing();
    orbit.Engine.RunSeconds(10);
    // The drift turns about the up axis: positive degrees go from -z towards -x.
    EXPECT_NEAR(orbit.Bearing() - start, -10, 0.3f);
    // Drifting must keep the horizontal distance of 5 that the camera started with.
    EXPECT_NEAR(glm::length(Vec2(orbit.Eye->Object().Position().x, orbit.Eye->Object().Position().z)), 5, 1e-3f);

    orbit.Rotate->SetPhotoMode(true);
    const float still = orbit.Bearing();
    orbit.Engine.RunSeconds(5);
    EXPECT_NEAR(orbit.Bearing(), still, 1e-3f);
    orbit.Rotate->SetPhotoMode(false);
    orbit.Engine.RunSeconds(1);
    // About one degree in one second, counted from where photo mode held the camera: the pause is
    // not caught up.
    EXPECT_NEAR(orbit.Bearing() - still, -1, 0.1f);
}

TEST(OrbitCameraTest, FliesToTheFocusAndBackBeforeDriftingAgain) {
    Orbit orbit;
    const Vec3 before = orbit.Eye->Object().Position();
    orbit.Rotate->SetFocus(orbit.Focus);
    orbit.Rotate->SetFOVMode(vekCameraRotate::FOV_MODE::DECAL);
    orbit.Engine.RunSeconds(5);
    EXPECT_LT(glm::distance(orbit.Eye->Object().Position(), orbit.Focus.Position()), 0.01f);
    // The flag stays set while the camera is away from its remembered pose and clears once it is
    // back, which the wait below relies on.
    EXPECT_TRUE(orbit.Rotate->isGetLastPos);

    orbit.Rotate->SetFloat(true);
    ASSERT_TRUE(orbit.Engine.RunUntil([&] { return !orbit.Rotate->isGetLastPos; }));
    EXPECT_NEAR(orbit.Eye->FieldOfView, 60, 0.01f);
    // Back at the remembered pose, and drifting on from there.
    EXPECT_LT(glm::distance(orbit.Eye->Object().Position(), before), 0.02f);
    const Vec3 back = orbit.Eye->Object().Position();
    orbit.Engine.RunSeconds(1);
    // A second of drift is about 1 degree on a radius of 5, or 0.087, so 0.05 tells drifting from
    // standing still.
    EXPECT_GT(glm::distance(orbit.Eye->Object().Position(), back), 0.05f);
}

TEST(OrbitCameraTest, CameraSettingsPutTheFieldOfViewAndOrientationBack) {
    TestEngine engine;
    auto& camera = Spawn<Camera>([](Camera& c) { c.FieldOfView = 50; });
    auto& settings = camera.Object().Add<CameraSettings>();
    // This frame runs before anything is changed, so the values to restore are the 50 and the
    // unrotated pose.
    engine.RunFrames(1);
    camera.FieldOfView = 90;
    camera.Object().SetLocalRotation(Euler(10, 20, 30));
    settings.RestoreSettings();
    EXPECT_EQ(camera.FieldOfView, 50);
    EXPECT_LT(glm::length(EulerAngles(camera.Object().LocalRotation())), 1e-3f);
}

} // namespace
} // namespace kovar
