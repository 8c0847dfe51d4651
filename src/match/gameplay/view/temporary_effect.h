#pragma once

#include "engine/core/curve.h"
#include "engine/scene/time.h"

#include <limits>

namespace kovar {

/// A short effect that follows a curve over normalised time, from 0 when it plays to 1 `maxDuration` seconds of game
/// time later, such as a hit marker's flash. A weaker play starts it further along the curve; it never sets back one
/// that is further from its end. Before its first play it reads as its curve's end.
struct TemporaryEffect {
    Curve animationCurve;
    /// Seconds.
    float maxDuration = 1;

    /// `power` is clamped to 0..1: 1 starts the curve now, 0 at its end.
    void PlayEffect(float power, float now = Time::Now());
    /// The curve at this moment.
    float Update(float now = Time::Now()) const { return animationCurve.Evaluate(normalizedTime(now)); }
    float elapsedTime(float now = Time::Now()) const { return now - _effectStartTimestamp; }
    float normalizedTime(float now = Time::Now()) const;

private:
    float _effectStartTimestamp = -std::numeric_limits<float>::infinity();
};

} // namespace kovar
