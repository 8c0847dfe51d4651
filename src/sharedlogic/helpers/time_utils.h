#pragma once

#include "engine/core/date_time.h"

#include <algorithm>

namespace kovar::TimeUtils {

/// Whole seconds since 1970, rounded down.
constexpr std::int64_t ConvertToUnixTimestamp(Ticks date) {
    return date / TicksPerSecond - UnixEpochTicks / TicksPerSecond;
}

constexpr Ticks ConvertFromUnixTimestamp(std::int64_t timestamp) {
    return UnixEpochTicks + timestamp * TicksPerSecond;
}

/// Stored ticks as a date that is safe to calculate with, whatever was stored.
constexpr Ticks AsDate(std::int64_t ticks) {
    return std::clamp<Ticks>(ticks, 0, MaxDateTimeTicks);
}

} // namespace kovar::TimeUtils
