/*
 * Wraps the engine's awaitables into routines that wait and then act; the variants that take a
 * component start the routine on it and return its handle.
 */
#include "foundation/updates/routine_util.h"

#include "engine/scene/component.h"
#include "engine/scene/time.h"

namespace kovar::RoutineUtil {

Routine WaitForRealSeconds(float seconds) {
    // The end is fixed once and tested once a frame, so the wait can overrun by part of a frame.
    for (const double end = Time::Real() + seconds; Time::Real() < end;) {
        co_await NextFrame{};
    }
}

Routine WaitForEndFrameRoutine(std::function<void()> action) {
    co_await EndOfFrame{};
    // Calling an empty std::function would throw, so a wait without an action is allowed for here.
    if (action) {
        action();
    }
}

RoutineHandle WaitForEndFrame(Component& component, std::function<void()> action) {
    return component.StartRoutine(WaitForEndFrameRoutine(std::move(action)));
}

Routine WaitForDelay(float delay, std::function<void()> action) {
    co_await WaitSeconds{delay};
    if (action) {
        action();
    }
}

RoutineHandle DelayMethod(Component& component, float delay, std::function<void()> action) {
    return component.StartRoutine(WaitForDelay(delay, std::move(action)));
}

} // namespace kovar::RoutineUtil
