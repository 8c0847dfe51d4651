/*
 * Drives a grenade kit through a range of altitudes and reads back the throw angle, the speed, the
 * redraw count and the sampled curve, which follow from the last altitude set.
 */
#include "match/gameplay/weapons/player_grenade_kit.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(PlayerGrenadeKit, AltitudeGivesTheAngleAndSpeedAndRedrawsOnlyOnAChange) {
    TestEngine engine;
    auto& kit = Spawn<PlayerGrenadeKit>();
    struct Case {
        float Altitude;
        float Angle;
        float Velocity;
    };
    // At -0.5 both values land halfway between their neighbours: 5 between 0 and 10, 7 between 4
    // and 10. An altitude of 5 is clamped to 1.
    const Case cases[] = {{-1, 0, 4}, {0, 10, 10}, {1, 35, 16}, {5, 35, 16}, {-0.5f, 5, 7}};
    for (const Case& test : cases) {
        kit.SetAltitude(test.Altitude);
        EXPECT_FLOAT_EQ(kit.angle, test.Angle) << test.Altitude;
        EXPECT_FLOAT_EQ(kit.velocity, test.Velocity) << test.Altitude;
    }
    // The last case left the altitude at -0.5, so setting it again must not redraw.
    const int redraws = kit.Redraws();
    kit.SetAltitude(-0.5f);
    EXPECT_EQ(kit.Redraws(), redraws);

    // The curve runs from the hand, 2 m long at the slowest throw and 8 m at the fastest, and falls.
    kit.SetAltitude(-1);
    std::vector<Vec3> points = kit.CurvePoints();
    ASSERT_EQ(points.size(), 24u);
    EXPECT_EQ(points[0], Vec3());
    EXPECT_FLOAT_EQ(points.back().z, 2.0f * 23 / 24);
    EXPECT_LT(points.back().y, 0);
    kit.SetAltitude(1);
    points = kit.CurvePoints();
    EXPECT_FLOAT_EQ(points.back().z, 8.0f * 23 / 24);
    EXPECT_GT(points[12].y, 0);
}

} // namespace
} // namespace kovar
