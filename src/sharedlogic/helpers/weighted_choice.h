#pragma once

#include <functional>
#include <iterator>

namespace kovar {

/// The item at which `fraction` (0 to below 1) of the total weight is reached; null if there is no weight at all.
/// All arithmetic is in `Number`.
template <class Number, class Items, class WeightOf>
auto ChooseWeighted(const Items& items, WeightOf weightOf, Number fraction) -> decltype(&*std::begin(items)) {
    Number total = 0;
    for (const auto& item : items) {
        total += std::invoke(weightOf, item);
    }
    Number remaining = fraction * total;
    for (const auto& item : items) {
        const Number weight = std::invoke(weightOf, item);
        if (remaining < weight) {
            return &item;
        }
        remaining -= weight;
    }
    return nullptr;
}

} // namespace kovar
