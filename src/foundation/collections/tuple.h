#pragma once

#include "engine/core/format.h"

#include <functional>

namespace kovar {

/// A pair that can be hashed and printed.
template <class T1, class T2>
struct Tuple {
    T1 Item1;
    T2 Item2;

    bool operator==(const Tuple&) const = default;
    std::size_t GetHashCode() const { return std::hash<T2>()(Item2) ^ (std::hash<T1>()(Item1) << 3); }
    std::string ToString(std::string_view format = "{0},{1}") const { return FormatText(format, Item1, Item2); }
};

} // namespace kovar
