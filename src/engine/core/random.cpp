/*
 * Steps a 64-bit counter and scrambles it for each draw; floats, ranges and points all derive from
 * those bits. Each draw moves the state on, so the order of calls decides what later ones return.
 */
#include "engine/core/random.h"

namespace kovar {
namespace {

// SplitMix64: a counter put through an avalanche function.
constexpr std::uint64_t Increment = 0x9E3779B97F4A7C15;

std::uint64_t Mix(std::uint64_t bits) {
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

} // namespace

void Random::Seed(std::uint64_t seed) {
    _state = Mix(seed);
}

std::uint64_t Random::NextBits() {
    _state += Increment;
    return Mix(_state);
}

float Random::Value() {
    constexpr int bits = 24;
    // The top 24 bits, which a float holds exactly, over 16777215, so the largest draw gives
    // exactly 1.
    return static_cast<float>(NextBits() >> (64 - bits)) / static_cast<float>((1 << bits) - 1);
}

float Random::Range(float min, float max) {
    return LerpUnclamped(min, max, Value());
}

int Random::RangeInt(int min, int max) {
    if (max <= min) {
        return min;
    }
    // In 64 bits, as max - min can overflow an int. For -2 and 3 the count is 5, giving -2..2.
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % count));
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Range(0, 2 * Pi);
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // lands at radius 0.5.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 Random::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vec3 Random::OnUnitSphere() {
    const float height = Range(-1, 1);
    const float angle = Range(0, 2 * Pi);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

} // namespace kovar
