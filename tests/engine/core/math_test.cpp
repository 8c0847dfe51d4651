/*
 * Checks the conventions that other code depends on: the direction of rotations in degrees,
 * rounding, curve evaluation and seeded random draws. Inputs include the awkward ones, such as
 * opposite vectors, values that are not numbers, and keys out of order.
 */
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-2f) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(Math, PositiveYawTurnsRightAndPositivePitchLooksDown) {
    ExpectNear(Euler(0, 90, 0) * Axis::Forward, Axis::Right);
    ExpectNear(Euler(90, 0, 0) * Axis::Forward, -Axis::Up);
    EXPECT_NEAR(SignedAngle(Axis::Forward, Axis::Right, Axis::Up), 90, 1e-3);
    ExpectNear(EulerAngles(LookRotation({1, -1, 0})), {45, 90, 0});
    // Opposite directions leave the rotation axis open; any half turn that ends at the target will
    // do.
    ExpectNear(FromToRotation(Axis::Up, -Axis::Up) * Axis::Up, -Axis::Up);
    // Angles come back between 0 and 360, so 300 must not return as -60. At a pitch of 90, yaw and
    // roll turn about the same axis, and the result must put it all into yaw.
    for (const Vec3 angles : {Vec3(0), Vec3(10, 200, 30), Vec3(300, 45, 350), Vec3(90, 120, 0)}) {
        ExpectNear(EulerAngles(Euler(angles)), angles);
    }
}

TEST(Math, HalvesRoundToEvenAndWildValuesStayDefined) {
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-3.5f), -4);
    // Too large for an int, so it is clamped; a plain cast would be undefined.
    EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(RoundToInt(NAN), 0);
    EXPECT_EQ(Normalized(Quat(0, 0, 0, 0)), Quat());
}

TEST(Curve, FollowsItsKeysAndIsLevelBeyondThem) {
    // The keys are given out of order on purpose; the peak of 10 lies at time 1.
    const Curve line = Curve::Linear({{2, 0}, {0, 0}, {1, 10}});
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.75f), 2.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(9), 0);
    // Without Linear the curve eases in: a straight line would give 0.1 here.
    EXPECT_LT((Curve{{0, 0}, {1, 1}}).Evaluate(0.1f), 0.05f);
}

TEST(Random, FirstDrawsOfConsecutiveSeedsAreUnrelated) {
    int hits = 0;
    int repeats = 0;
    bool previous = false;
    for (int seed = 0; seed < 10'000; ++seed) {
        const bool hit = Random(seed).Chance(0.2f);
        hits += hit;
        // Counts hits directly after a hit. Independent draws give 10,000 × 0.2 × 0.2 = 400, while
        // strongly related ones would move far from that.
        repeats += hit && previous;
        previous = hit;
    }
    EXPECT_NEAR(hits, 2000, 150);
    EXPECT_NEAR(repeats, 400, 80);
}

} // namespace
} // namespace kovar
