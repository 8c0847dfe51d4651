/*
 * Evaluates a curve through keys sorted by time. The constructor sorts them, and both Linear and
 * the binary search in Evaluate rely on that order.
 */
#include "engine/core/curve.h"

#include <algorithm>

namespace kovar {

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // Stable, so keys with equal times keep their given order and form a step from the first to
    // the last.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

Curve Curve::Constant(float value) {
    return {Key{0, value}};
}

Curve Curve::Linear(std::vector<Key> keys) {
    Curve curve(std::move(keys));
    for (size_t i = 1; i < curve._keys.size(); ++i) {
        Key& from = curve._keys[i - 1];
        Key& to = curve._keys[i];
        // Keys at the same time get slope 0 instead of a division by zero.
        from.OutSlope = to.InSlope = to.Time > from.Time ? (to.Value - from.Value) / (to.Time - from.Time) : 0;
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0;
    }
    // The first key later than `time`. As the key before it is not later, the span below is never
    // 0.
    const auto to = std::ranges::upper_bound(_keys, time, {}, &Key::Time);
    if (to == _keys.begin()) {
        return to->Value;
    }
    const auto from = to - 1;
    if (to == _keys.end()) {
        return from->Value;
    }
    // Cubic Hermite segment.
    const float span = to->Time - from->Time;
    const float t = (time - from->Time) / span;
    const float rest = 1 - t;
    // With slopes of 0, going from 0 to 10 at t = 0.25 gives 10 * 0.0625 * 2.5 = 1.5625.
    return from->Value + (to->Value - from->Value) * t * t * (3 - 2 * t) +
           span * t * rest * (from->OutSlope * rest - to->InSlope * t);
}

} // namespace kovar
