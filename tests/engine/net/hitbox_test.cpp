/*
 * Casts rays at recorded hitboxes and checks the distance of the hit. A body is placed,
 * HitboxBody::RecordAll stores its pose under a frame number, and RaycastHitboxes then asks about
 * a frame, so moving a body has no effect on the answers until it is recorded.
 */
#include "engine/net/hitbox.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar::net {
namespace {

constexpr int FramesKept = 10;

Hitbox& AddBody(HitboxShape shape) {
    return *Instantiate([&](SceneObject& root) {
                root.Add<HitboxBody>();
                root.Add<Hitbox>().Shape = shape;
            }).GetComponent<Hitbox>();
}

/// -1 for a miss.
float DistanceAt(const Ray& ray, int frame) {
    const std::vector<HitboxHit> hits = RaycastHitboxes(ray, frame);
    return hits.empty() ? -1 : hits.front().Distance;
}

TEST(NetHitbox, Shapes) {
    struct Case {
        HitboxShape Shape;
        Ray Shot;
        float Distance;
        float Yaw = 0;
        Vec3 Scale{1};
    };
    using enum HitboxShape;
    // Shapes are one unit wide and the capsule two high. The sphere at x = 0.3 has a depth of
    // sqrt(0.25 - 0.09) = 0.4, so a ray from z = -5 meets it after 4.6. A ray that starts inside
    // hits at 0.
    const Case cases[] = {
        {Box, {{0.4f, 0.4f, -5}}, 4.5f},
        {Box, {{0.6f, 0, -5}}, -1},
        {Box, {{0, 0, -5}}, 5 - std::sqrt(0.5f), 45},
        {Box, {{0, 0, 5}}, -1},
        {Sphere, {{0.3f, 0, -5}}, 4.6f},
        {Sphere, {{0.4f, 0.4f, -5}}, -1},
        {Capsule, {{0.3f, 0.5f, -5}}, 4.6f},
        {Capsule, {{0, 0.8f, -5}}, 4.6f},
        {Capsule, {{0, 5, 0}, -Axis::Up}, 4},
        {Capsule, {{0, 1.1f, -5}}, -1},
        {Capsule, {{0, 1.5f, -5}}, 4.5f, 0, {1, 2, 1}},
        {Capsule, {{0.1f, 0, 0}}, 0},
    };
    for (const Case& test : cases) {
        // A new engine for each case leaves no earlier body in the way of the ray.
        const TestEngine engine;
        SceneObject& object = AddBody(test.Shape).Object();
        object.SetRotation(AngleAxis(test.Yaw, Axis::Up));
        object.SetLocalScale(test.Scale);
        HitboxBody::RecordAll(1, FramesKept);
        EXPECT_NEAR(DistanceAt(test.Shot, 1), test.Distance, 1e-4) << &test - cases;
    }
}

TEST(NetHitbox, History) {
    const TestEngine engine;
    Hitbox& hitbox = AddBody(HitboxShape::Sphere);
    const auto record = [&](int frame) {
        hitbox.Object().SetPosition({0, 0, frame});
        HitboxBody::RecordAll(frame, FramesKept);
    };
    // Starts half a unit back, which cancels the sphere's radius: the distance equals the body's
    // z, and so names the frame whose pose was used.
    const Ray ray{{0, 0, -0.5f}};
    record(5);
    record(8);
    EXPECT_EQ(DistanceAt(ray, 4), -1) << "before its time";
    EXPECT_FLOAT_EQ(DistanceAt(ray, 6), 6) << "between records";
    EXPECT_FLOAT_EQ(DistanceAt(ray, 99), 8);
    // Ten frames back from 16 is 6, so the record of 5 goes and 8 becomes the oldest. A frame
    // older than that now gets the oldest pose, where before the first record it got a miss.
    record(16);
    EXPECT_FLOAT_EQ(DistanceAt(ray, 4), 8) << "beyond the history";

    // A jump, as at a respawn: the frames before it are no longer where the body was.
    hitbox.GetComponent<HitboxBody>()->ForgetHistory();
    EXPECT_EQ(DistanceAt(ray, 16), -1) << "until the next record";
    record(20);
    EXPECT_EQ(DistanceAt(ray, 16), -1) << "before the jump";
    EXPECT_FLOAT_EQ(DistanceAt(ray, 20), 20);

    hitbox.GetComponent<HitboxBody>()->SetEnabled(false);
    EXPECT_EQ(DistanceAt(ray, 8), -1);
}

TEST(NetHitbox, LongHistoryKeepsItsNewestFrames) {
    const TestEngine engine;
    Hitbox& hitbox = AddBody(HitboxShape::Sphere);
    constexpr int Last = 300;
    for (int frame = 1; frame <= Last; ++frame) {
        hitbox.Object().SetPosition({0, 0, frame});
        HitboxBody::RecordAll(frame, FramesKept);
    }
    const Ray ray{{0, 0, -0.5f}};
    // Both ends are included: eleven frames, 290 to 300, must still give their own poses after
    // hundreds of older ones were dropped.
    for (int frame = Last - FramesKept; frame <= Last; ++frame) {
        EXPECT_FLOAT_EQ(DistanceAt(ray, frame), static_cast<float>(frame)) << frame;
    }
    EXPECT_FLOAT_EQ(DistanceAt(ray, Last / 2), Last - FramesKept) << "beyond the history";
}

} // namespace
} // namespace kovar::net
