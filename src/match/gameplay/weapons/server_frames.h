#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <limits>

/// Weapon rules count the networking layer's server frames, 30 a second.
namespace kovar::ServerFrames {

/// A frame field that holds this has never happened.
inline constexpr int Never = std::numeric_limits<int>::min();

/// The closed window start..start + duration. Sums are taken in 64 bits, so a window that starts at Never is simply
/// far in the past instead of wrapping round into the future.
constexpr bool InWindow(int frame, int start, int duration) {
    const std::int64_t first = start;
    return first <= frame && frame <= first + duration;
}

/// `frame` comes before `start` + `offset`, again without wrapping.
constexpr bool Before(int frame, int start, int offset) {
    return std::int64_t{frame} < std::int64_t{start} + offset;
}

/// Halves to even: 2.5 frames make 2, 3.5 make 4.
inline int FromSeconds(float seconds, int framesPerSecond) {
    return RoundToInt(seconds * static_cast<float>(framesPerSecond));
}

} // namespace kovar::ServerFrames
