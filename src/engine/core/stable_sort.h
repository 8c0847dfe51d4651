#pragma once

#include <algorithm>
#include <span>
#include <utility>

namespace kovar {

/// Sorts in place by `less`, keeping equal elements in their order, without allocating. Quadratic: for the short
/// lists that are sorted every frame, where it beats a general sort.
template <class T, class Less>
void StableSortInPlace(std::span<T> items, Less less) {
    for (std::size_t index = 1; index < items.size(); ++index) {
        T moving = std::move(items[index]);
        std::size_t slot = index;
        while (slot > 0 && less(moving, items[slot - 1])) {
            items[slot] = std::move(items[slot - 1]);
            --slot;
        }
        items[slot] = std::move(moving);
    }
}

/// Sorts by `less`, keeping equal elements in their order, as std::stable_sort does; a short list, in place without
/// allocating.
template <class T, class Less>
void StableSort(std::span<T> items, Less less) {
    constexpr std::size_t shortList = 32;
    if (items.size() <= shortList) {
        StableSortInPlace(items, less);
    } else {
        std::stable_sort(items.begin(), items.end(), less);
    }
}

} // namespace kovar
