/*
 * Checks when routines resume, what ends them and how they nest. Component owners carry the
 * routines, and frames are run by hand until a handle reports that its routine has stopped or the
 * trace can be read. Starting a routine runs it at once up to its first real wait, without a
 * frame.
 */
#include "engine/core/scope_exit.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

struct RoutineTest : testing::Test {
    TestEngine engine;
    Component& owner = Spawn<Component>();
};

TEST_F(RoutineTest, EndsWithItsOwnerAfterTheStepInProgress) {
    const std::function<void(Component&)> endings[] = {
        [](Component& component) { component.Object().SetActive(false); },
        [](Component& component) { component.StopAllRoutines(); },
        [](Component& component) { Destroy(component); },
        [](Component& component) { Destroy(component.Object()); },
    };
    for (const auto& end : endings) {
        std::string trace;
        Component& component = Spawn<Component>();
        const RoutineHandle routine = component.StartRoutine([&]() -> Routine {
            // Lives in the coroutine's own frame, so "unwound" shows that this frame was destroyed
            // and not merely left suspended.
            const ScopeExit cleanUp([&] { trace += "unwound"; });
            co_await NextFrame{};
            end(component);
            trace += "finished step, ";
            co_await NextFrame{};
            trace += "went on, ";
        });
        engine.RunFrames(3);
        EXPECT_EQ(trace, "finished step, unwound");
        EXPECT_FALSE(routine.IsRunning());
    }
}

TEST_F(RoutineTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    Time::SetScale(0.5f);
    const RoutineHandle game = owner.StartRoutine([]() -> Routine { co_await WaitSeconds{1}; });
    const RoutineHandle real = owner.StartRoutine([]() -> Routine { co_await WaitRealSeconds{1}; });
    const RoutineHandle follower = owner.StartRoutine([&]() -> Routine { co_await game; });

    ASSERT_TRUE(engine.RunUntil([&] { return !real.IsRunning(); }));
    // 60 frames make a second of real time; at half scale a second of game time takes 120.
    EXPECT_EQ(Time::FrameCount(), 60);
    ASSERT_TRUE(engine.RunUntil([&] { return !follower.IsRunning(); }));
    EXPECT_EQ(Time::FrameCount(), 120);
}

TEST_F(RoutineTest, NestedRoutinesRunInPlaceAndPassOnTheirExceptions) {
    int count = 0;
    const auto instant = [&]() -> Routine {
        ++count;
        co_return;
    };
    const auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("nested");
    };
    owner.StartRoutine([&]() -> Routine {
        // Each nested routine finishes without suspending, so the loop runs through inside
        // StartRoutine. Resuming by plain recursion could use up the stack at this length.
        for (int i = 0; i < 100'000; ++i) {
            co_await instant();
        }
        co_await failing();
        // Not reached, since the nested exception leaves the co_await above.
        ADD_FAILURE();
    });
    EXPECT_EQ(count, 100'000);
    engine.RunFrames();
    EXPECT_EQ(Logged("nested"), 1);
}

} // namespace
} // namespace kovar
