/*
 * Turns clock readings into real, game and physics time. BeginFrame fixes the frame's values,
 * TakePhysicsStep lets physics time catch up with game time, and the functions in Time read the
 * results. TakePhysicsStep has to be called until it returns false, because that ends the state in
 * which Delta gives PhysicsDelta.
 */
#include "engine/scene/time.h"

#include "engine/scene/frame_timer.h"

#include <algorithm>

namespace kovar {

void FrameTimer::BeginFrame() {
    constexpr double shortestFrame = 1e-5; // callers divide by the frame's duration
    const double now = Clock.Seconds() - Start;
    const double elapsed = std::max(now - UnscaledTime, shortestFrame);
    // The cap comes before the scale: a 2 s frame at scale 0.5 advances the game by about 0.17 s.
    const double scaled = std::min<double>(elapsed, Time::MaxDelta) * Scale;
    UnscaledTime = now;
    UnscaledDelta = static_cast<float>(elapsed);
    GameTime += scaled;
    Delta = static_cast<float>(scaled);
    ++FramesBegun;
}

bool FrameTimer::TakePhysicsStep() {
    // With physics at 0 and the game at 0.05, two calls succeed and the third fails; about 0.01
    // carries over.
    InPhysicsStep = PhysicsTime + Time::PhysicsDelta <= GameTime;
    if (InPhysicsStep) {
        PhysicsTime += Time::PhysicsDelta;
    }
    return InPhysicsStep;
}

namespace Time {

float Now() {
    return static_cast<float>(FrameTimer::Current().GameTime);
}

float Delta() {
    const FrameTimer& timer = FrameTimer::Current();
    return timer.InPhysicsStep ? PhysicsDelta : timer.Delta;
}

float Unscaled() {
    return static_cast<float>(FrameTimer::Current().UnscaledTime);
}

float UnscaledDelta() {
    return FrameTimer::Current().UnscaledDelta;
}

double Real() {
    const FrameTimer& timer = FrameTimer::Current();
    return timer.Clock.Seconds() - timer.Start;
}

Ticks UtcNow() {
    return FrameTimer::Current().Clock.UtcNow();
}

std::int64_t FrameCount() {
    return std::max<std::int64_t>(FrameTimer::Current().FramesBegun, 1);
}

float Scale() {
    return FrameTimer::Current().Scale;
}

void SetScale(float scale) {
    FrameTimer::Current().Scale = std::max(scale, 0.0f);
}

} // namespace Time
} // namespace kovar
