#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace kovar {

/// A seeded generator that gives the same numbers on every machine. Neighbouring seeds give unrelated sequences, so a
/// frame number makes a good seed. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t NextBits();

    /// Uniform over 0..1, both ends included.
    float Value();
    /// Uniform over min..max, both ends included.
    float Range(float min, float max);
    /// Uniform over min..max - 1; `min` if that is empty.
    int RangeInt(int min, int max);
    bool Chance(float probability) { return Value() < probability; }

    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

    /// `items` must not be empty.
    template <class Items>
    auto& Pick(Items& items) {
        return items[RangeInt(0, static_cast<int>(std::size(items)))];
    }

    template <class Items>
    void Shuffle(Items& items) {
        for (int count = static_cast<int>(std::size(items)); count > 1; --count) {
            std::swap(items[count - 1], items[RangeInt(0, count)]);
        }
    }

private:
    std::uint64_t _state = 0;
};

} // namespace kovar
