#pragma once

#include <initializer_list>
#include <span>
#include <vector>

namespace kovar {

/// A function of one number, drawn through keys. Beyond its first and last key it is level; without keys it is 0.
class Curve {
public:
    struct Key {
        float Time = 0;
        float Value = 0;
        /// Slopes on either side. Left at 0, the curve eases into and out of the key.
        float InSlope = 0;
        float OutSlope = 0;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}
    explicit Curve(std::vector<Key> keys);

    static Curve Constant(float value);
    /// Straight lines between the keys, whatever their slopes say.
    static Curve Linear(std::vector<Key> keys);

    float Evaluate(float time) const;
    /// In order of time.
    std::span<const Key> Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

} // namespace kovar
