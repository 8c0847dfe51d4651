#pragma once

// Metres, seconds, degrees. X is right, Y up and Z forward (left-handed). Positive yaw turns right and positive pitch
// looks down. Vectors start as zero, rotations and matrices as the identity.

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <numbers>

namespace kovar {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;

namespace Axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
} // namespace Axis

/// Unlike std::clamp it is defined for any bounds, and it takes NaN to `min`.
constexpr float Clamp(float value, float min, float max) {
    return value > min ? (value < max ? value : max) : min;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
/// `t` is clamped to 0..1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
/// Where `value` lies between the two, clamped to 0..1; 0 if they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Halves go to the even integer. Out of range saturates, and NaN gives 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

/// Equal but for rounding error.
bool Approximately(float a, float b);
/// Wraps into 0..length, also from below.
float Repeat(float value, float length);
/// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowards(float from, float to, float maxStep);

/// Zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
Vec2 ClampLength(Vec2 vector, float maxLength);
Vec3 ClampLength(Vec3 vector, float maxLength);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal);
inline float LengthSquared(Vec3 vector) {
    return glm::dot(vector, vector);
}
bool IsFinite(Vec3 vector);

/// 0..180; 0 if either vector is zero.
float Angle(Vec3 from, Vec3 to);
/// -180..180. Seen along -`axis`, clockwise is positive: about Up, a turn to the right.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

/// Rolls about Z, then pitches about X, then yaws about Y.
Quat Euler(float pitch, float yaw, float roll);
inline Quat Euler(Vec3 angles) {
    return Euler(angles.x, angles.y, angles.z);
}
/// (pitch, yaw, roll), each in 0..360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float angle, Vec3 axis);
/// Turns Forward to `forward`, keeping Up as near to `up` as it can. The identity for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
Quat FromToRotation(Vec3 from, Vec3 to);
/// The identity for a zero or non-finite quaternion.
Quat Normalized(Quat rotation);
/// Takes the short way; `t` is clamped to 0..1.
Quat Slerp(Quat from, Quat to, float t);
float Angle(Quat from, Quat to);

/// Scales, then rotates, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale = Vec3(1));

} // namespace kovar
