#pragma once

#include "engine/core/clock.h"

#include <cstdint>

namespace kovar {

/// Turns a clock's readings into frames and physics steps. `Time` is its public face.
struct FrameTimer {
    explicit FrameTimer(IClock& clock) : Clock(clock), Start(clock.Seconds()) {}

    static FrameTimer& Current();

    void BeginFrame();
    /// Takes one physics step out of the game time that has not been simulated yet; false if less than one is left.
    bool TakePhysicsStep();

    IClock& Clock;
    double Start;
    double GameTime = 0;
    double UnscaledTime = 0;
    double PhysicsTime = 0;
    float Delta = 1.0f / 60;
    float UnscaledDelta = 1.0f / 60;
    float Scale = 1;
    std::int64_t FramesBegun = 0;
    bool InPhysicsStep = false;
};

} // namespace kovar
