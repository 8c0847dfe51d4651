#include "engine/animation/ease.h"

#include "engine/core/math.h"

#include <array>

namespace kovar {
namespace {

float SineIn(float t) {
    return 1 - std::cos(t * Pi / 2);
}

template <int Power>
float PowerIn(float t) {
    return std::pow(t, static_cast<float>(Power));
}

float ExpoIn(float t) {
    return (std::exp2(10 * t) - 1) / 1023;
}

float CircIn(float t) {
    return 1 - std::sqrt(1 - t * t);
}

float ElasticIn(float t) {
    constexpr float period = 0.3f;
    return ExpoIn(t) * std::cos((1 - t) * 2 * Pi / period);
}

float BackIn(float t) {
    constexpr float pull = 1.7f; // overshoots by a tenth
    return t * t * (t + pull * (t - 1));
}

/// A ball dropped from height 1, played backwards. Time is in units of the first fall, and each bounce lasts half as
/// long as the one before.
float BounceIn(float t) {
    constexpr float total = 1 + 1 + 0.5f + 0.25f;
    float sinceApex = (1 - t) * total;
    float halfFlight = 1;
    for (int bounce = 0; bounce < 3 && sinceApex > halfFlight; ++bounce) {
        sinceApex -= halfFlight * 1.5f;
        halfFlight /= 2;
    }
    return halfFlight * halfFlight - sinceApex * sinceApex;
}

/// From InSine on, the eases come in threes: in, out, in and out.
constexpr std::array Families{SineIn, PowerIn<2>, PowerIn<3>, PowerIn<4>, PowerIn<5>,
                              ExpoIn, CircIn,     ElasticIn,  BackIn,     BounceIn};

Ease Resolve(Ease ease) {
    switch (ease) {
    case Ease::Flash: return Ease::Linear;
    case Ease::InFlash: return Ease::InQuad;
    case Ease::InOutFlash: return Ease::InOutQuad;
    default: return ease >= Ease::Linear && ease <= Ease::InOutBounce ? ease : Ease::OutQuad;
    }
}

} // namespace

float Eased(Ease ease, float t) {
    t = Clamp01(t);
    ease = Resolve(ease);
    if (ease == Ease::Linear || t == 0 || t == 1) {
        return t;
    }
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto in = Families[index / 3];
    switch (index % 3) {
    case 0: return in(t);
    case 1: return 1 - in(1 - t);
    default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

} // namespace kovar
