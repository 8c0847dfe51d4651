/*
 * Tests the helpers that run code later or on a condition: a breaker pairs a check with a
 * completion, routines wait in real or game time, and task callbacks wait for a frame. The last
 * two step a TestEngine by hand, so each expectation belongs to an exact moment.
 */
#include "engine/scene/time.h"
#include "foundation/updates/breaker.h"
#include "foundation/updates/engine_task_extensions.h"
#include "foundation/updates/routine_util.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(Breaker, IsEqualByItsObjectsAndMethods) {
    struct Bot {
        bool IsHurt() const { return true; }
        void Flee() {}
        void Fight() { ++Fights; }
        int Fights = 0;
    } bot, other;
    const Breaker fight({&bot, &Bot::IsHurt}, {&bot, &Bot::Fight});

    EXPECT_EQ(fight, Breaker({&bot, &Bot::IsHurt}, {&bot, &Bot::Fight}));
    EXPECT_NE(fight, Breaker({&bot, &Bot::IsHurt}, {&bot, &Bot::Flee}));
    EXPECT_NE(fight, Breaker({&other, &Bot::IsHurt}, {&bot, &Bot::Fight}));
    EXPECT_TRUE(fight.IsBroken());
    // An empty breaker never breaks, and completing it does nothing.
    EXPECT_FALSE(Breaker().IsBroken());
    Breaker().InvokeComplete();
}

TEST(RoutineUtil, RealSecondsPassWhileGameTimeStands) {
    TestEngine engine;
    Component& owner = Spawn<Component>();
    Time::SetScale(0);
    // A wait of zero is over within StartRoutine, before any frame.
    EXPECT_FALSE(owner.StartRoutine(RoutineUtil::WaitForRealSeconds(0)).IsRunning());
    const RoutineHandle real = owner.StartRoutine(RoutineUtil::WaitForRealSeconds(1));
    const RoutineHandle game = RoutineUtil::DelayMethod(owner, 1, nullptr);

    engine.RunSeconds(0.9);
    EXPECT_TRUE(real.IsRunning());
    // Now 1.1 real seconds have passed, enough for the real wait of 1. At scale 0 the game delay
    // has not advanced.
    engine.RunSeconds(0.2);
    EXPECT_FALSE(real.IsRunning());
    EXPECT_TRUE(game.IsRunning());
}

TEST(EngineTaskExtensions, CallsBackInAFrameUnlessTheTaskFailed) {
    TestEngine engine;
    std::promise<void> good, bad;
    std::string calls;
    EngineTaskExtensions::CaptureContext();
    EngineTaskExtensions::Callback(good.get_future(), [&] { calls += "good"; });
    EngineTaskExtensions::Callback(bad.get_future(), [&] { calls += "bad"; });
    bad.set_exception(std::make_exception_ptr(std::runtime_error("failed")));
    engine.RunFrames();
    good.set_value();
    // The task is done, but its callback has to wait for a frame. The failed one is dropped for
    // good.
    EXPECT_EQ(calls, "");
    engine.RunFrames(2);
    EXPECT_EQ(calls, "good");
}

} // namespace
} // namespace kovar
