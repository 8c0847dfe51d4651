#pragma once

#include <cstdint>

namespace kovar {

/// A duration in units of 100 ns, or a date-time as such a duration since the start of the year 1.
using Ticks = std::int64_t;

inline constexpr Ticks TicksPerMillisecond = 10'000;
inline constexpr Ticks TicksPerSecond = 1000 * TicksPerMillisecond;
inline constexpr Ticks TicksPerMinute = 60 * TicksPerSecond;
inline constexpr Ticks TicksPerHour = 60 * TicksPerMinute;
inline constexpr Ticks TicksPerDay = 24 * TicksPerHour;

/// 1970-01-01 00:00.
inline constexpr Ticks UnixEpochTicks = 719'162 * TicksPerDay;

} // namespace kovar
