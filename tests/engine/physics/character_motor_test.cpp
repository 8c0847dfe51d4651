/*
 * Walks capsule characters through small scenes of boxes, stairs, ramps and other walkers, and
 * checks where they end up after each step or burst. `Step` gives the motor one command,
 * optionally many times over, so the tests count in steps and not in seconds. The last test also
 * relies on the motor's state being all that is needed to repeat a walk.
 */
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "support/playground.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar::playground {
namespace {

// The distance covered in one step at full pace.
constexpr float Stride = 6.5f * Walker::StepSeconds;

class CharacterMotorTest : public testing::Test {
protected:
    // Each test gets a new fixture and so a scene of its own.
    TestEngine _engine;
};

TEST_F(CharacterMotorTest, SlidesAlongAWallOfBlocksAtAnEvenPaceAndRestsInACorner) {
    // Floor and wall are made of one-metre blocks, so there is a seam at every metre on which a
    // sliding capsule could catch.
    for (float z = -1; z < 22; z += 1) {
        AddBox({0, -0.5f, z}, {10, 1, 1});
        AddBox({1, 1, z}, {1, 2, 1});
    }
    // Turned by 30 degrees, it closes the way along the wall and forms the corner.
    AddBox({0, 1, 20}, {10, 2, 0.1f}, Euler(0, 30, 0));
    Walker& walker = Walker::Add({});
    const Vec3 heading = Normalized(Vec3(1, 0, 1));
    walker.Step({heading}, 30);
    for (int i = 0; i < 60; ++i) {
        const Vec3 before = walker.Position();
        walker.Step({heading});
        // The wall takes the x part of the heading and leaves all of the z part, about 0.71 of a
        // stride, with no loss to friction or seams.
        ASSERT_LT(glm::distance(walker.Position(), before + Vec3(0, 0, Stride * heading.z)), 1e-3f) << i;
        // The wall's face is at 1 - 0.5 = 0.5; less the capsule's radius of 0.4 that leaves 0.1.
        ASSERT_NEAR(walker.Position().x, 0.1f, 1e-3f);
    }
    walker.Step({heading}, 90);
    const Vec3 corner = walker.Position();
    EXPECT_GT(corner.z, 19);
    walker.Step({heading});
    // Exact on purpose: pressed into a corner, he must not tremble.
    EXPECT_EQ(walker.Position(), corner);
}

TEST_F(CharacterMotorTest, KeepsToStairsAndRampsUpAndDownAtAnyPace) {
    AddFloor();
    AddStairs({0, 0, 1}, {3, 0.2f, 0.3f}, 10);
    AddStairs({5, 0, 1}, {3, 0.3f, 0.5f}, 6);
    AddRamp({10, 0, 1}, {3, 2, 3});
    // Its top is at 2 and its front at 9 - 5 = 4, where the stairs and the ramp end. The second
    // stairs rise 6 * 0.3 = 1.8, which leaves a last step of 0.2.
    AddBox({5, 1, 9}, {15, 2, 10});
    for (const float x : {0.0f, 5.0f, 10.0f}) {
        for (const float pace : {1.0f, 0.16f}) {
            SCOPED_TRACE(testing::Message() << "x " << x << ", pace " << pace);
            Walker& walker = Walker::Add({x, 0, 0});
            // Enough steps for 7 m at either pace, which ends on the platform and, on the way
            // back, on the floor.
            const int steps = RoundToInt(7 / (Stride * pace));
            for (const float way : {1.0f, -1.0f}) {
                for (int i = 0; i < steps; ++i) {
                    const float before = walker.Position().y;
                    walker.Step({Axis::Forward * way * pace});
                    ASSERT_TRUE(walker.IsGrounded()) << way << " at " << walker.Position().z;
                    // Multiplying by the way turns the sign for the descent: height may not drop
                    // on the way up nor rise on the way down.
                    ASSERT_GE((walker.Position().y - before) * way, -1e-3f) << walker.Position().z;
                }
                EXPECT_NEAR(walker.Position().y, way > 0 ? 2 : 0, 1e-3f);
                EXPECT_NEAR(walker.Position().x, x, 1e-3f);
            }
            // The walker for the next pace starts on the same spot and would be pushed aside by
            // this one.
            walker.Object().SetActive(false);
        }
    }
}

TEST_F(CharacterMotorTest, StandsStillOnARampAndIsStoppedByWhatIsTooHighOrSteep) {
    AddFloor();
    AddRamp({0, 0, -2}, {3, 3, 4});
    // Starts above the slope; the first 40 steps let him land and settle.
    Walker& resting = Walker::Add({0, 2.5f, 0});
    resting.Step({}, 40);
    const Vec3 spot = resting.Position();
    resting.Step({}, 40);
    EXPECT_EQ(resting.Position(), spot);

    // A ledge of 0.4, higher than the 0.3 steps climbed elsewhere. The ramp below rises 4 over 2,
    // about 63 degrees. Both begin at z = 2.
    AddBox({5, 0.2f, 4}, {3, 0.4f, 4});
    AddRamp({10, 0, 2}, {3, 4, 2});
    for (const float x : {5.0f, 10.0f}) {
        Walker& walker = Walker::Add({x, 0, 0});
        for (int i = 0; i < 40; ++i) {
            walker.Step({Axis::Forward});
            ASSERT_TRUE(walker.IsGrounded());
            ASSERT_NEAR(walker.Position().y, 0, 1e-3f);
        }
        EXPECT_LT(walker.Position().z, 2);
    }
}

TEST_F(CharacterMotorTest, JumpsOntoWhatItCanReachAndNoHigher) {
    AddFloor();
    for (const float height : {1.7f, 2.1f}) {
        // The front is at 22 - 20 = 2, so a walker beyond z = 2 stands on top. The height also
        // spreads the boxes along x, to 34 and 42.
        AddBox({height * 20, height / 2, 22}, {3, height, 40});
        Walker& walker = Walker::Add({height * 20, 0, 0});
        for (int i = 0; i < 90; ++i) {
            walker.Step({Axis::Forward, true});
        }
        EXPECT_EQ(walker.Position().z > 2, height < 2) << height;
    }
}

TEST_F(CharacterMotorTest, IsBlockedByCharactersButNotByBodiesTriggersOrCorpses) {
    AddFloor();
    Walker& walker = Walker::Add({});
    Walker& other = Walker::Add({});
    other.Step({}, 10);
    // Both began on the same spot. The one that steps is pushed out to two radii of 0.4.
    EXPECT_NEAR(glm::distance(walker.Position(), other.Position()), 0.8f, 0.01f);

    other.Motor->ApplyState({.Position = {0, 0, 3}, .Rotation = Quat(0, 0, 0, 0)});
    // A rotation of all zeros is not a valid one, so the motor must not keep it.
    EXPECT_EQ(other.Motor->State().Rotation, Quat());
    AddBox({0, 1, 1}, Vec3(1)).SetTrigger(true);
    AddBox({0, 1, 2}, Vec3(0.5f)).Object().Add<RigidBody>();
    walker.Step({Axis::Forward}, 30);
    // Past the trigger at 1 and the loose body at 2, he stops two radii short of the other: 3 -
    // 0.8.
    EXPECT_NEAR(walker.Position().z, 2.2f, 0.01f);

    other.GetComponent<Collider>()->SetEnabled(false);
    walker.Step({Axis::Forward}, 30);
    // Without his collider he must still stand where he was, neither falling nor shoved along.
    other.Step({}, 30);
    EXPECT_GT(walker.Position().z, 5);
    EXPECT_LT(glm::distance(other.Position(), Vec3(0, 0, 3)), 1e-3f);
}

/// Whether running and jumping in some direction takes the walker a metre away, once the others have made room.
bool CanLeave(Walker& walker) {
    const CharacterMotorState start = walker.Motor->State();
    const Handle<Collider> capsule = walker.GetComponent<Collider>();
    capsule->SetEnabled(false);
    bool hasLeft = false;
    for (int attempt = 0; attempt < 32 && !hasLeft; ++attempt) {
        // 16 headings of 22.5 degrees make a full turn, first running, then once more with jumps.
        // Attempt 20 is 450 degrees, so 90, with a jump.
        walker.Step({Euler(0, 22.5f * static_cast<float>(attempt), 0) * Axis::Forward, attempt >= 16}, 20);
        hasLeft = glm::distance(walker.Position(), start.Position) > 1;
        // Put back after the attempt that succeeds as well, so the caller finds the walker as it
        // was.
        walker.Motor->ApplyState(start);
    }
    // Has to be on again before returning, or the other walkers would pass through this one.
    capsule->SetEnabled(true);
    return hasLeft;
}

TEST_F(CharacterMotorTest, ALongRandomWalkStaysInTheWorldNeverSticksAndReplaysExactly) {
    constexpr float Width = 30;
    constexpr int Burst = 30;
    AddYard(Width, 70, 7);
    // A fixed seed, so a failing turn can be run again.
    Random random(11);
    std::vector<Walker*> walkers;
    for (int i = 0; i < 6; ++i) {
        walkers.push_back(&Walker::Add({}));
    }
    for (int turn = 0; turn < 1500; ++turn) {
        Walker& walker = *walkers[turn % walkers.size()];
        std::vector<Walker::Command> commands;
        std::vector<CharacterMotorState> states;
        for (int i = 0; i < Burst; ++i) {
            walker.Step(commands.emplace_back(walker.Wander(random)));
            states.push_back(walker.Motor->State());
            const Vec3 at = walker.Position();
            ASSERT_TRUE(std::abs(at.x) < Width / 2 && std::abs(at.z) < Width / 2 && at.y > -0.01f) << turn;
            // The radius is 0.39 instead of 0.4, so merely touching a wall does not count.
            // Capsules may overlap, since the walker finds his own here.
            const auto inside = Physics::OverlapCapsule(at + Axis::Up * 0.4f, at + Axis::Up * 1.4f, 0.39f);
            ASSERT_TRUE(std::ranges::all_of(inside, [](const auto& c) { return !!c.template As<CapsuleCollider>(); }))
                << turn;
        }
        ASSERT_TRUE(CanLeave(walker)) << turn;

        const int from = random.RangeInt(0, Burst - 1);
        // `states[from]` was taken after command `from`, so the replay goes on with the one after
        // it.
        walker.Motor->ApplyState(states[from]);
        for (int i = from + 1; i < Burst; ++i) {
            walker.Step(commands[i]);
            // The other walkers do not move during this turn, so the same state and commands must
            // give exactly the same result.
            ASSERT_EQ(walker.Motor->State(), states[i]) << turn;
        }
    }
}

} // namespace
} // namespace kovar::playground
