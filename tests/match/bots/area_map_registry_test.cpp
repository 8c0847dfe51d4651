/*
 * Checks that an area reports its yaw, position and size on the map's plane, where the map's y is
 * the world's z, at angles in and between all four quadrants.
 */
#include "engine/physics/collider.h"
#include "match/bots/player_map_registry.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(AreaMapRegistryTest, ReportsItsTurnInEveryQuadrantAndKeepsPositionAndSize) {
    TestEngine engine;
    for (const float yaw : {0.0f, 30.0f, 89.0f, 90.0f, 135.0f, 179.0f, 180.0f, 225.0f, 270.0f, 315.0f, 359.0f}) {
        SCOPED_TRACE(yaw);
        SceneObject& object = SceneObject::Create("Area");
        object.SetPose({10, 0, 20}, Euler(0, yaw, 0));
        object.SetLocalScale({2, 1, 3});
        auto& area = object.Add<AreaMapRegistry>();
        area.AreaCollider = object.Add<BoxCollider>(Vec3(1), Vec3(1, 0, 2));
        // The remainder folds whole turns away, so -1 would pass for 359.
        EXPECT_NEAR(std::remainder(area.Rotation() - yaw, 360.0f), 0, 1e-3f) << area.Rotation();
        // The collider's offset (1, 0, 2) is added neither turned nor scaled: 10 + 1 and 20 + 2.
        EXPECT_NEAR(area.Position().x, 11, 1e-4f);
        EXPECT_NEAR(area.Position().y, 22, 1e-4f);
        EXPECT_NEAR(area.Size().x, 2, 1e-4f);
        EXPECT_NEAR(area.Size().y, 3, 1e-4f);
    }
}

} // namespace
} // namespace kovar
