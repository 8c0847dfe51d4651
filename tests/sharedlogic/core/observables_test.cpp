/*
 * Checks how values reach listeners: scheduled calls wait in their event until the shared caller
 * raises OnExecuteScheduled, while a bound property reports its value immediately.
 */
#include "sharedlogic/core/data_property.h"
#include "sharedlogic/core/scheduled_action.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::ElementsAre;

TEST(ScheduledAction, DeliversLaterInOrderAndTakesInWhatHandlersSchedule) {
    IScheduledActionCaller caller;
    ScheduledAction<int> first(caller);
    ScheduledAction<> second(caller);
    std::vector<int> heard;
    const Subscription onFirst = first.Listen([&](int value) {
        heard.push_back(value);
        if (value == 1) {
            first.Schedule(3);
            caller.OnExecuteScheduled.Raise();
        }
    });
    const Subscription onSecond = second.Listen([&] { heard.push_back(0); });
    second.Schedule();
    first.Schedule(1);
    first.Schedule(2);
    EXPECT_THAT(heard, ElementsAre());

    // The handler of 1 raises again from inside this delivery. That nested raise must not let 2
    // overtake, so 0 lands between 1 and 2 even though it was scheduled before both.
    caller.OnExecuteScheduled.Raise();
    caller.OnExecuteScheduled.Raise();
    EXPECT_THAT(heard, ElementsAre(1, 0, 2, 3));
}

TEST(ScheduledAction, AThrowDropsItsOwnCallsAndLeavesThoseOfLaterEvents) {
    IScheduledActionCaller caller;
    ScheduledAction<> failing(caller);
    ScheduledAction<> later(caller);
    int calls = 0;
    const Subscription onFailing = failing.Listen([] { throw std::runtime_error("handler"); });
    const Subscription onLater = later.Listen([&] { ++calls; });
    failing.Schedule();
    failing.Schedule();
    later.Schedule();
    // The first throw ends the whole raise before `later` is reached. The next raise succeeds only
    // because the second queued call of `failing` was dropped as well.
    EXPECT_THROW(caller.OnExecuteScheduled.Raise(), std::runtime_error);
    EXPECT_EQ(calls, 0);
    caller.OnExecuteScheduled.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(DataProperty, TellsFollowersAtOnceAndThenOnlyOfChanges) {
    DataProperty<float> property(1);
    const Tracked follower;
    std::vector<float> heard;
    property.Bind(&follower, [&](float value) { heard.push_back(value); });
    // Bind has already reported 1, so setting 1 again is silent. The second NaN is silent too,
    // although NaN never compares equal to itself.
    for (const float value : {1.0f, 2.0f, NAN, NAN}) {
        property.Set(value);
    }
    property.Unbind(&follower);
    property.Set(3);
    EXPECT_THAT(heard, ElementsAre(1, 2, testing::IsNan()));
}

} // namespace

} // namespace kovar
