/*
 * Small helpers that test a vector, pick two of its components or return a copy with one component
 * set; the argument itself is never changed.
 */
#pragma once

#include "engine/core/math.h"

#include <limits>

namespace kovar::VectorExtensions {

/// Whether it is the "no point" vector: all three components the same infinity.
inline bool IsInfinity(Vec3 v) {
    // A mixture does not count: (inf, inf, 0) and (inf, -inf, inf) both give false.
    constexpr float infinity = std::numeric_limits<float>::infinity();
    return v == Vec3(infinity) || v == Vec3(-infinity);
}

constexpr Vec2 xy(Vec3 v) {
    return {v.x, v.y};
}
// The result's y is the source's z: (1, 2, 3) gives (1, 3).
constexpr Vec2 xz(Vec3 v) {
    return {v.x, v.z};
}

constexpr Vec3 WithX(Vec3 v, float x) {
    return {x, v.y, v.z};
}
constexpr Vec3 WithY(Vec3 v, float y) {
    return {v.x, y, v.z};
}
constexpr Vec3 WithZ(Vec3 v, float z) {
    return {v.x, v.y, z};
}

constexpr Vec2 WithX(Vec2 v, float x) {
    return {x, v.y};
}
constexpr Vec2 WithY(Vec2 v, float y) {
    return {v.x, y};
}
// Adds a component instead of replacing one: (1, 2) with 3 gives (1, 2, 3).
constexpr Vec3 WithZ(Vec2 v, float z) {
    return {v.x, v.y, z};
}

} // namespace kovar::VectorExtensions
