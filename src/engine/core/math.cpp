/*
 * Scalar, vector and rotation helpers on top of glm, with angles in degrees at the interface and
 * radians inside. Degenerate input gets a defined result instead of a division by zero: a
 * direction too short to normalize becomes the zero vector, and the functions built on Normalized
 * test for that or rely on it.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <limits>

namespace kovar {
namespace {

constexpr float ShortestDirection = 1e-5f;

int Saturate(float whole) {
    using Limits = std::numeric_limits<int>;
    // Converting NaN or an out-of-range float to int is undefined. The clamp runs in double
    // because float cannot represent the largest int: 3e9 gives 2147483647.
    return std::isnan(whole) ? 0 : static_cast<int>(std::clamp<double>(whole, Limits::min(), Limits::max()));
}

template <class Vector>
Vector DirectionOf(Vector vector) {
    const float length = glm::length(vector);
    return length > ShortestDirection ? vector / length : Vector(0);
}

template <class Vector>
Vector Shortened(Vector vector, float maxLength) {
    const float length = glm::length(vector);
    // The second test matters for a negative maxLength, where a zero vector would otherwise be
    // divided by its length.
    return length > maxLength && length > 0 ? vector * (maxLength / length) : vector;
}

Vec3 AnyPerpendicular(Vec3 direction) {
    // Projecting an axis almost parallel to the direction would leave next to nothing, hence the
    // switch to another axis.
    return Normalized(ProjectOnPlane(std::abs(direction.x) < 0.9f ? Axis::Right : Axis::Up, direction));
}

} // namespace

int RoundToInt(float value) {
    // Under the default rounding mode ties go to even: 2.5 gives 2 and 3.5 gives 4.
    return Saturate(std::nearbyint(value));
}

int FloorToInt(float value) {
    return Saturate(std::floor(value));
}

int CeilToInt(float value) {
    return Saturate(std::ceil(value));
}

bool Approximately(float a, float b) {
    // The tolerance is purely relative: about 0.001 near 1000, but no tiny number counts as equal
    // to 0.
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

float Repeat(float value, float length) {
    // Flooring also brings negative values into range: -30 with length 360 gives 330. The clamp
    // catches rounding at the ends.
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    // Takes the shorter way round: from 10 to 350 the turn is 340, returned as -20. A half turn
    // comes out as +180.
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}

Vec2 Normalized(Vec2 vector) {
    return DirectionOf(vector);
}

Vec3 Normalized(Vec3 vector) {
    return DirectionOf(vector);
}

Vec2 ClampLength(Vec2 vector, float maxLength) {
    return Shortened(vector, maxLength);
}

Vec3 ClampLength(Vec3 vector, float maxLength) {
    return Shortened(vector, maxLength);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    return glm::distance(from, to) <= maxStep ? to : from + Shortened(to - from, maxStep);
}

Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal) {
    // A zero normal stays zero here, so the vector is returned unchanged.
    const Vec3 unit = Normalized(normal);
    return vector - unit * glm::dot(vector, unit);
}

bool IsFinite(Vec3 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

float Angle(Vec3 from, Vec3 to) {
    // Both values carry the same factor, the product of the two lengths, so atan2 needs no
    // normalized input. It also stays precise for nearly parallel vectors, where an arc cosine
    // does not.
    const float sine = glm::length(glm::cross(from, to));
    const float cosine = glm::dot(from, to);
    return sine == 0 && cosine == 0 ? 0 : std::atan2(sine, cosine) * RadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -Angle(from, to) : Angle(from, to);
}

Quat Euler(float pitch, float yaw, float roll) {
    // Read from right to left: roll is applied first, then pitch, then yaw. EulerAngles depends on
    // this order.
    return glm::angleAxis(yaw * DegToRad, Axis::Up) * glm::angleAxis(pitch * DegToRad, Axis::Right) *
           glm::angleAxis(roll * DegToRad, Axis::Forward);
}

Vec3 EulerAngles(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(Normalized(rotation));
    const Vec3 right = axes[0];
    const Vec3 up = axes[1];
    const Vec3 forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    // Looking straight up or down, yaw and roll are the same turn: call it yaw.
    const bool vertical = level < 1e-4f;
    const Vec3 radians{std::atan2(-forward.y, level),
                       vertical ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z),
                       vertical ? 0 : std::atan2(right.y, up.y)};
    // Rounding noise just below zero must not come out as 360.
    const auto wrap = [](float angle) { return angle < -1e-4f ? angle + 360 : std::max(angle, 0.0f); };
    return {wrap(radians.x * RadToDeg), wrap(radians.y * RadToDeg), wrap(radians.z * RadToDeg)};
}

Quat AngleAxis(float angle, Vec3 axis) {
    return Normalized(glm::angleAxis(angle * DegToRad, Normalized(axis)));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) {
        return {};
    }
    Vec3 x = Normalized(glm::cross(up, z));
    // Happens when up is zero or parallel to forward; any sideways axis will do then.
    if (x == Vec3(0)) {
        x = AnyPerpendicular(z);
    }
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    const float cosine = glm::dot(a, b);
    // For opposite directions the cross product vanishes and names no axis, so any perpendicular
    // one serves for the half turn.
    if (cosine < -0.999999f) {
        return AngleAxis(180, AnyPerpendicular(a));
    }
    // Normalizing (1 + cosine, cross product) halves the angle without trigonometry: at 90
    // degrees, 1 and a unit axis become 0.707 each.
    return Normalized(Quat(1 + cosine, glm::cross(a, b)));
}

Quat Normalized(Quat rotation) {
    const float length = glm::length(rotation);
    return length > ShortestDirection && std::isfinite(length) ? rotation / length : Quat();
}

Quat Slerp(Quat from, Quat to, float t) {
    return Normalized(glm::slerp(from, to, Clamp01(t)));
}

float Angle(Quat from, Quat to) {
    const Quat turn = glm::conjugate(from) * to;
    // A quaternion and its negative are the same rotation; the absolute value picks the shorter
    // turn, 0 to 180.
    return 2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RadToDeg;
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scaling the columns of the rotation means that a point is scaled first, then rotated, then
    // moved.
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

} // namespace kovar
