/*
 * Derives a curve's input from one stored start time, which a new play can move later but not
 * earlier.
 */
#include "match/gameplay/view/temporary_effect.h"

#include <algorithm>

namespace kovar {

void TemporaryEffect::PlayEffect(float power, float now) {
    const float p = std::clamp(power, 0.f, 1.f);
    // With a maxDuration of 2, power 0.25 puts the start 1.5 seconds back.
    _effectStartTimestamp = std::max(now - (1 - p) * maxDuration, _effectStartTimestamp);
}

float TemporaryEffect::normalizedTime(float now) const {
    if (maxDuration <= 0) {
        return std::numeric_limits<float>::infinity();
    }
    return elapsedTime(now) / maxDuration;
}

} // namespace kovar
