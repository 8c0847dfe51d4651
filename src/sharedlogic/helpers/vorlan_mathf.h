#pragma once

#include "engine/core/decimal.h"
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace kovar::VorlanMathf {

// Single-precision maths that gives the backend's results bit for bit: most of it is evaluated in double precision and
// rounded once. The match uses engine/core/math.h instead.

/// One unit in the last place off the nearest float, as Deg2Rad is: these are the backend's values.
inline constexpr float PI = 3.14159298f;
inline constexpr float Deg2Rad = 0.0174532905f;
inline constexpr float Rad2Deg = 57.2957802f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -Infinity;
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
float Asin(float value);
float Acos(float value);
float Atan(float value);
float Atan2(float y, float x);
float Sqrt(float value);
float Pow(float value, float power);
float Exp(float power);
float Log(float value);
float Log(float value, float base);
float Log10(float value);

float Abs(float value);
/// The smallest integer stays itself.
int Abs(int value);
/// 1 for 0, and -1 for NaN.
float Sign(float value);

template <class T>
constexpr T Min(T a, T b) {
    return a < b ? a : b;
}
template <class T>
constexpr T Max(T a, T b) {
    return a > b ? a : b;
}
/// 0 if there are none.
template <std::ranges::range Values>
constexpr auto Min(const Values& values) {
    return std::ranges::empty(values) ? 0 : *std::ranges::min_element(values);
}
template <std::ranges::range Values>
constexpr auto Max(const Values& values) {
    return std::ranges::empty(values) ? 0 : *std::ranges::max_element(values);
}
template <class T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : value > max ? max : value;
}
float Clamp01(float value);

float Ceil(float value);
float Floor(float value);
/// Halves go to the even integer, here and below.
float Round(float value);
int CeilToInt(float value);
int FloorToInt(float value);
int RoundToInt(float value);
/// These throw std::overflow_error beyond 32 bits.
int RoundToEven(const Decimal& value);
int RoundToInt(const Decimal& value);
int CeilToInt(const Decimal& value);

float Lerp(float from, float to, float t);
float LerpAngle(float from, float to, float t);
/// 0 to 1; 0 if the ends are equal.
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float t);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Bends magnitudes up to `absmax` by the power `gamma`, keeping the sign.
float Gamma(float value, float absmax, float gamma);
bool Approximately(float a, float b);

/// 0 to 2^63 - 1.
std::int64_t RandomToLong(Random& random);

} // namespace kovar::VorlanMathf
