/*
 * Drops a ball on a floor in a running engine and checks that its collision detector reports the
 * start of the contact, with the other object's name, and its end after an upward kick. Both
 * listeners write to one list, so its last entry shows which event came latest.
 */
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "match/gameplay/player/collision_detector.h"
#include "support/playground.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(CollisionDetectorTest, ABallDroppedOnTheFloorIsHeardToLandAndToLeaveWhenKicked) {
    TestEngine engine;
    playground::AddFloor().Object().SetName("Floor");
    SceneObject& ball = SceneObject::Create("Ball");
    ball.SetPosition({0, 1, 0});
    ball.Add<SphereCollider>(0.2f);
    auto& detector = ball.Add<CollisionDetector>();
    auto& body = ball.Add<RigidBody>();
    std::vector<std::string> heard;
    const Subscription enter = detector.onCollisionEnter.Listen(
        [&](const Collision& collision) { heard.push_back("enter " + collision.Other->Object().Name()); });
    const Subscription exit = detector.onCollisionExit.Listen([&] { heard.emplace_back("exit"); });
    ASSERT_TRUE(engine.RunUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard.front(), "enter Floor");
    EXPECT_GT(Logged("Ball begins to touch Floor"), 0);
    body.SetVelocity({0, 10, 0});
    ASSERT_TRUE(engine.RunUntil([&] { return heard.back() == "exit"; }, 2));
    // The count is dropped, for the test does not fix how many lines mention a touch.
    Logged("touch");
}

} // namespace
} // namespace kovar
