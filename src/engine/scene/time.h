#pragma once

#include "engine/core/ticks.h"

#include <cstdint>

/// The current engine's time, in seconds since it started.
namespace kovar::Time {

inline constexpr float PhysicsDelta = 0.02f;
/// Game time advances by no more than this in one frame, however long the frame took.
inline constexpr float MaxDelta = 1.0f / 3;

/// Game time at the start of this frame. It follows the time scale.
float Now();
/// Game time since the last frame, or PhysicsDelta inside a physics step. Above 0 unless the time scale is 0.
float Delta();

/// Real time at the start of this frame.
float Unscaled();
float UnscaledDelta();

/// Real time at this very moment.
double Real();
Ticks UtcNow();

/// 1 during the first frame, and also before it.
std::int64_t FrameCount();

float Scale();
void SetScale(float scale);

} // namespace kovar::Time
