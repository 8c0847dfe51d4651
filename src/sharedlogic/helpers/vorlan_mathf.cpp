/*
 * Supplies stateless float math, and conversions to int from float and Decimal. The trigonometric,
 * exponential and logarithmic functions compute in double and narrow the result to float. Those
 * take radians, whereas the helpers built on DeltaAngle work in degrees.
 */
#include "sharedlogic/helpers/vorlan_mathf.h"

#include "sharedlogic/helpers/wrapping.h"

namespace kovar::VorlanMathf {

float Sin(float radians) {
    return static_cast<float>(std::sin(double{radians}));
}

float Cos(float radians) {
    return static_cast<float>(std::cos(double{radians}));
}

float Tan(float radians) {
    return static_cast<float>(std::tan(double{radians}));
}

float Asin(float value) {
    return static_cast<float>(std::asin(double{value}));
}

float Acos(float value) {
    return static_cast<float>(std::acos(double{value}));
}

float Atan(float value) {
    return static_cast<float>(std::atan(double{value}));
}

float Exp(float power) {
    return static_cast<float>(std::exp(double{power}));
}

float Log(float value) {
    return static_cast<float>(std::log(double{value}));
}

float Log10(float value) {
    return static_cast<float>(std::log10(double{value}));
}

float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(double{y}, double{x}));
}

float Sqrt(float value) {
    return std::sqrt(value);
}

float Pow(float value, float power) {
    return static_cast<float>(std::pow(double{value}, double{power}));
}

float Log(float value, float base) {
    // Base 1 would divide by a logarithm of 0, and base 0 or Infinity would flatten every finite
    // positive value to 0, so these give NaN. A value of 1 still gives 0 for the latter two.
    if (base == 1 || (value != 1 && (base == 0 || base == Infinity))) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(std::log(double{value}) / std::log(double{base}));
}

float Abs(float value) {
    return std::abs(value);
}

int Abs(int value) {
    // Negating the smallest int directly would overflow, which is undefined; wrapping returns it
    // unchanged and still negative.
    return value < 0 ? WrappingSubtract(0, value) : value;
}

float Sign(float value) {
    // Zero counts as positive, so the result is never 0.
    return value >= 0 ? 1 : -1;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Ceil(float value) {
    return std::ceil(value);
}

float Floor(float value) {
    return std::floor(value);
}

float Round(float value) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

int CeilToInt(float value) {
    // Without the qualification this would call itself forever.
    return kovar::CeilToInt(value);
}

int FloorToInt(float value) {
    return kovar::FloorToInt(value);
}

int RoundToInt(float value) {
    return kovar::RoundToInt(value);
}

int RoundToEven(const Decimal& value) {
    return value.Round().ToInt();
}

int RoundToInt(const Decimal& value) {
    return RoundToEven(value);
}

int CeilToInt(const Decimal& value) {
    return value.Ceiling().ToInt();
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

float LerpAngle(float from, float to, float t) {
    // Goes the short way round and does not wrap: from 350 to 10 at 0.5 gives 360.
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float InverseLerp(float from, float to, float value) {
    if (from < to) {
        return value < from ? 0 : value > to ? 1 : (value - from) / (to - from);
    }
    if (from > to) {
        // A falling range works too: from 10 to 0, the value 2.5 gives 1 - 2.5 / 10 = 0.75.
        return value < to ? 1 : value > from ? 0 : static_cast<float>(1 - (double{value} - to) / (double{from} - to));
    }
    return 0;
}

float SmoothStep(float from, float to, float t) {
    const double c = Clamp01(t);
    // This is 3c² - 2c³, so 0.25 eases to 0.15625.
    const double eased = static_cast<float>(c * (3 * c) + c * (c * (-2 * c)));
    return static_cast<float>(to * eased + from * (1 - eased));
}

float DeltaAngle(float current, float target) {
    // Repeat brings the difference into one turn, and more than half a turn becomes a negative
    // one: 10 to 350 is 340, hence -20.
    const float turn = Repeat(target - current, 360);
    return turn > 180 ? turn - 360 : turn;
}

float Gamma(float value, float absmax, float gamma) {
    const float magnitude = Abs(value);
    // The curve bends only magnitudes up to absmax, and the sign returns afterwards because a
    // fractional power of a negative number is NaN.
    const float bent = magnitude > absmax ? magnitude : Pow(magnitude / absmax, gamma) * absmax;
    return value < 0 ? -bent : bent;
}

float Repeat(float t, float length) {
    // Floor makes negative input wrap upwards: -30 in 360 gives 330. The length must not be 0.
    return t - Floor(t / length) * length;
}

float PingPong(float t, float length) {
    // With length 5, 7 comes back as 5 - |7 - 5| = 3.
    return length - Abs(Repeat(t, length + length) - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    // The goal is restated as a turn from current, so 350 towards 10 may end at 370.
    return MoveTowards(current, current + DeltaAngle(current, target), maxDelta);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000; the Epsilon term lets
    // two zeros pass the strict comparison.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8);
}

std::int64_t RandomToLong(Random& random) {
    // Clearing the sign bit keeps the result from being negative.
    return static_cast<std::int64_t>(random.NextBits()) & std::numeric_limits<std::int64_t>::max();
}

} // namespace kovar::VorlanMathf
