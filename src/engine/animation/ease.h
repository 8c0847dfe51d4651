#pragma once

#include <cstdint>

namespace kovar {

/// How a tween's progress follows its time. Balance pages store these numbers.
enum class Ease : std::int32_t {
    /// The default of tweens, OutQuad.
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    /// The flashes swing between the start and the target.
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

/// What tunes the Back, Elastic and flash eases. 0 is each one's default.
struct EaseShape {
    /// Back: the overshoot. Elastic: the amplitude. Flashes: the number of swings, each one way.
    float Strength = 0;
    /// Elastic: the period, as a fraction of the duration. Flashes: above 0 the swings die down, below 0 they grow.
    float Period = 0;
};

/// The progress at `t`. Every ease gives exactly 0 at or below 0 and exactly 1 at or above 1; Back and Elastic leave
/// that range in between.
float Eased(Ease ease, float t, EaseShape shape = {});

} // namespace kovar
