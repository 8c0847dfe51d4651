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
    /// A flash is one swing of a blink, from the start to the target.
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

/// The progress at `t`. Every ease gives exactly 0 at or below 0 and exactly 1 at or above 1; Back and Elastic leave
/// that range in between.
float Eased(Ease ease, float t);

} // namespace kovar
