#pragma once

#include "engine/core/decimal.h"
#include "engine/core/random.h"
#include "sharedlogic/helpers/weighted_choice.h"

#include <vector>

namespace kovar {

template <class T>
struct ProportionValue {
    float Proportion = 0;
    T Value{};
};

/// Weighted choice in single precision, which gives null if there is no weight at all. Not for commands: they draw from
/// the RandomModule.
namespace Proportions {

template <class T>
ProportionValue<T> Create(float proportion, T value) {
    return {proportion, std::move(value)};
}

template <class T>
const T* ChooseByPredefinedRandom(const std::vector<ProportionValue<T>>& collection, float random) {
    const auto* chosen = ChooseWeighted(collection, &ProportionValue<T>::Proportion, random);
    return chosen ? &chosen->Value : nullptr;
}

template <class Items, class Getter>
auto ChooseByPredefinedRandom(const Items& collection, Getter proportionGetter, float random) {
    return ChooseWeighted(collection, proportionGetter, random);
}

template <class Items, class Getter>
auto ChooseByPredefinedRandom(const Items& collection, Getter proportionGetter, const Decimal& random) {
    return ChooseWeighted(collection, proportionGetter, random.ToFloat());
}

/// Unlike Random::Value it never reaches 1, which would choose nothing.
inline float NextFraction(Random& random) {
    constexpr int steps = 1 << 24;
    return static_cast<float>(random.RangeInt(0, steps)) / steps;
}

template <class T>
const T* ChooseByRandom(const std::vector<ProportionValue<T>>& collection, Random& random) {
    return ChooseByPredefinedRandom(collection, NextFraction(random));
}

template <class Items, class Getter>
auto ChooseByRandom(const Items& collection, Getter proportionGetter, Random& random) {
    return ChooseWeighted(collection, proportionGetter, NextFraction(random));
}

} // namespace Proportions

} // namespace kovar
