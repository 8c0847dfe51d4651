#pragma once

#include <utility>

namespace kovar::QuickSortNonAlloc {

/// Sorts `array[left..right]` around its first item and returns where that ends up.
template <class Array, class Comparer>
int Partition(Array& array, int left, int right, Comparer& comparer) {
    const auto pivot = array[left];
    while (true) {
        while (left < right && comparer(array[left], pivot) < 0) {
            ++left;
        }
        while (left < right && comparer(array[right], pivot) > 0) {
            --right;
        }
        if (left >= right) {
            return right;
        }
        // Asked this way round, items that have no order at all (NaN) count as equal, and the loop ends.
        if (comparer(array[left], array[right]) > 0) {
            std::swap(array[left], array[right]);
        } else {
            ++left;
        }
    }
}

/// Sorts `array[left..right]`, both ends included, in place and not stably. `comparer(a, b)` is a number or an
/// ordering (`a <=> b`) that is below 0 if `a` comes first.
template <class Array, class Comparer>
void Sort(Array& array, int left, int right, Comparer comparer) {
    if (left < right) {
        const int pivot = Partition(array, left, right, comparer);
        Sort(array, left, pivot - 1, comparer);
        Sort(array, pivot + 1, right, comparer);
    }
}

} // namespace kovar::QuickSortNonAlloc
