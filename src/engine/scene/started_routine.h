#pragma once

#include "engine/scene/routine.h"

namespace kovar::detail {

/// A routine in the care of the scheduler.
struct StartedRoutine {
    explicit StartedRoutine(Routine body) : Body(std::move(body)) {}

    /// Runs one step. An exception is logged and ends the routine.
    void Resume();
    void ResumeIfDue(RoutinePhase phase);
    void Stop();

    Routine Body;
    bool IsStopped = false;
    bool InStep = false;
};

} // namespace kovar::detail
