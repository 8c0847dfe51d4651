/*
 * Builds a navigation mesh over a small level and checks paths, agents and a character that
 * follows an agent. The fixture places the geometry first and the surface last, and each test then
 * queries the mesh through NavMesh or moves a NavMeshAgent over it. Expected lengths and heights
 * follow from the sizes in the fixture, so changing a box there means working them out again.
 * Reachable and existing parts of the mesh differ on purpose: the roof has mesh, but no way up.
 */
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "support/playground.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar::playground {
namespace {

/// A thin wall across the middle, a house with no door, and a terrace with stairs at one end and a ramp at the other.
class NavMeshTest : public testing::Test {
protected:
    NavMeshTest() {
        AddFloor(40);
        AddBox({0, 1.5f, 0}, {16, 3, 0.05f});
        // Its roof lies at height 8 and its sides are 4 from the centre.
        AddBox({-12, 4, -12}, Vec3(8));
        AddBox({0, 1, 15}, {30, 2, 6});
        // Ten steps of 0.2 rise to the terrace top at height 2, and ten of 0.3 span z from 9 to
        // its edge at 12.
        AddStairs({-12, 0, 9}, {2.4f, 0.2f, 0.3f}, 10);
        AddRamp({12, 0, 9}, {2.4f, 2, 3});
        Spawn<NavMeshSurface>();
    }

    TestEngine _engine;
};

TEST_F(NavMeshTest, PathsKeepClearOfWallsClimbAndEndShortOfWhatCannotBeReached) {
    const NavPath around = NavMesh::CalculatePath({1, 0, -3}, {1, 0, 3});
    EXPECT_EQ(around.Status, NavPathStatus::Complete);
    // The wall ends at x = 8, so the way round is at least 2 × √(7² + 3²), about 15.2, instead of
    // the straight 6.
    EXPECT_LT(around.Length(), 22);
    for (std::size_t i = 1; i < around.Corners.size(); ++i) {
        EXPECT_TRUE(
            Physics::OverlapCapsule(around.Corners[i - 1] + Axis::Up, around.Corners[i] + Axis::Up, 0.4f).empty());
    }
    for (const float x : {-12.0f, 12.0f}) {
        const NavPath up = NavMesh::CalculatePath({x, 0, 5}, {x, 2, 15});
        EXPECT_EQ(up.Status, NavPathStatus::Complete);
        // Straight up the stairs or the ramp it is 10 forward and 2 up, about 10.2; any detour to
        // the other end would be far longer.
        EXPECT_LT(up.Length(), 11);
    }
    EXPECT_EQ(NavMesh::CalculatePath({}, {-12, 8, -12}).Status, NavPathStatus::Partial);
    EXPECT_EQ(NavMesh::CalculatePath({}, Vec3(INFINITY)).Status, NavPathStatus::Invalid);
    // From the middle of the house both its walls and its roof are more than 3 away, and there
    // must be no mesh inside.
    EXPECT_FALSE(NavMesh::SamplePosition({-12, 0, -12}, 3));
    EXPECT_NEAR(NavMesh::SamplePosition({3, 1, 5}, 2).value().y, 0, 0.11f);

    // Starts on the open floor, so it covers floor and terrace but not the roof.
    const auto reachable = NavMesh::ReachableTriangles({1, 0, -3});
    const auto highest = [](const auto& triangles) {
        float top = -INFINITY;
        for (const auto& triangle : triangles) {
            top = std::max({top, triangle[0].y, triangle[1].y, triangle[2].y});
        }
        return top;
    };
    EXPECT_NEAR(highest(reachable), 2, 0.25f) << "the terrace, and not the roof of the house";
    EXPECT_GT(highest(NavMesh::Triangles()), 7.9f);
    EXPECT_LT(reachable.size(), NavMesh::Triangles().size());
    EXPECT_TRUE(NavMesh::ReachableTriangles({0, 50, 0}).empty());
}

TEST_F(NavMeshTest, AnAgentWaitsWalksArrivesAndWarps) {
    auto& agent = Spawn<NavMeshAgent>();
    ASSERT_TRUE(agent.Warp({0, 0, -5}));
    ASSERT_TRUE(agent.SetDestination({0, 2, 15}));
    // At speed 0 the agent keeps its path and stands still, so waiting does not lose the
    // destination.
    agent.Speed = 0;
    _engine.RunSeconds(1);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vec3(0));
    agent.Speed = 12;
    _engine.RunSeconds(0.5);
    EXPECT_NEAR(glm::length(agent.Velocity()), 12, 1);
    // The path is dropped on arrival, which makes its absence the sign that the agent is there.
    ASSERT_TRUE(_engine.RunUntil([&] { return !agent.HasPath(); }, 4));
    EXPECT_LT(glm::distance(agent.Object().Position(), Vec3(0, 2, 15)), 0.2f);

    // Gives the agent a path again, so that the failed warp has one to clear.
    agent.SetDestination({0, 0, -5});
    EXPECT_FALSE(agent.Warp({0, 50, 0}));
    // After a failed warp the agent is off the mesh and refuses new destinations.
    EXPECT_FALSE(agent.HasPath() || agent.IsOnNavMesh() || agent.SetDestination({}));
    EXPECT_EQ(agent.RemainingDistance(), 0);
}

TEST_F(NavMeshTest, ACharacterThatSteersAtALeadingAgentGetsEverywhere) {
    auto& agent = Spawn<NavMeshAgent>();
    Walker& walker = Walker::Add({0, 0, -5});
    agent.Warp(walker.Position());
    // One frame then lasts exactly one step of the walker.
    _engine.FrameSeconds = Walker::StepSeconds;
    for (const Vec3 goal : {Vec3(0, 0, 3), Vec3(-5, 2, 15), Vec3(16, 0, 5), Vec3(5, 2, 15), Vec3(-18, 0, -18)}) {
        ASSERT_TRUE(agent.SetDestination(goal));
        // Both the condition and the driving force: each call sets the agent's speed, moves the
        // walker one step and tells whether it has arrived.
        const auto follow = [&] {
            // Height is removed, so the walker steers level even while the agent is on the stairs.
            const Vec3 lead = ProjectOnPlane(agent.Object().Position() - walker.Position(), Axis::Up);
            // The agent stops once it is 2 ahead and waits, so the walker never has to cut a
            // corner to catch up.
            agent.Speed = glm::length(lead) < 2 ? 6 : 0;
            // The lead can be zero, as when both start at the same spot, so normalizing has to
            // cope with that.
            walker.Step({Normalized(lead)});
            return glm::distance(walker.Position(), goal) < 1;
        };
        ASSERT_TRUE(_engine.RunUntil(follow, 20)) << goal.x;
    }
}

} // namespace
} // namespace kovar::playground
