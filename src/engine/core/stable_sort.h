#pragma once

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

} // namespace kovar
