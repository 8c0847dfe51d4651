#pragma once

#include "engine/core/math.h"

namespace kovar::MathUtils {

/// Carries a value from one range into another, without clamping. The first range must not be empty.
constexpr float Transfer(float originValue, float originMin, float originMax, float newMin, float newMax) {
    return (originValue - originMin) / (originMax - originMin) * (newMax - newMin) + newMin;
}

/// The same for a length, such as a step, which takes no offsets.
constexpr float Rescale(float originValue, float originMin, float originMax, float newMin, float newMax) {
    return originValue / (originMax - originMin) * (newMax - newMin);
}

constexpr float AngleToRadian(float angle) {
    return angle * Pi / 180;
}

/// The angle is clamped to -180..180, not wrapped.
inline Vec2 PointOnCircle(float radius, float angle) {
    const float radians = AngleToRadian(Clamp(angle, -180, 180));
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

} // namespace kovar::MathUtils
