/*
 * Sends one point through the camera's conversions and its matrices, with and without perspective,
 * and checks that they agree and that the ways back return to the point.
 */
#include "engine/render/camera.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(Camera, ConversionsAgreeWithOneAnotherAndWithTheMatrices) {
    TestEngine engine;
    auto& camera = Spawn<Camera>();
    camera.Object().SetPose({1, 2, 3}, Euler(20, 70, 5));
    const Vec3 point = camera.Object().TransformPoint({2, 1, 10});
    for (const bool orthographic : {false, true}) {
        camera.Orthographic = orthographic;
        const Vec3 viewport = camera.WorldToViewportPoint(point);
        EXPECT_GT(viewport.x, 0.5f);
        EXPECT_GT(viewport.y, 0.5f);
        // The depth is measured in world units along the view, and the point was put 10 ahead.
        EXPECT_NEAR(viewport.z, 10, 1e-4f);

        const Vec4 clip = camera.ProjectionMatrix(camera.Aspect()) * camera.ViewMatrix() * Vec4(point, 1);
        // Dividing by w gives -1 to 1, which is halved and shifted to the viewport's 0 to 1.
        EXPECT_LT(glm::distance(Vec2(clip) / clip.w * 0.5f + 0.5f, Vec2(viewport)), 1e-4f);
        const Vec3 screen = camera.WorldToScreenPoint(point);
        EXPECT_LT(glm::distance(camera.ScreenToWorldPoint(screen), point), 1e-3f);
        const Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_LT(glm::distance(ray.At(glm::distance(ray.Origin, point)), point), 1e-3f);
    }
    EXPECT_LT(camera.WorldToViewportPoint(camera.Object().TransformPoint({0, 0, -1})).z, 0);
}

} // namespace
} // namespace kovar
