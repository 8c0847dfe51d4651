#pragma once

#include <algorithm>
#include <compare>
#include <map>
#include <vector>

namespace kovar {

namespace ArrayExtensions {

/// The first index whose element satisfies the predicate, or compares equal to the value; else -1.
template <class Items, class Wanted>
int IndexOf(const Items& source, const Wanted& wanted) {
    const auto found = std::ranges::find_if(source, [&](const auto& item) -> bool {
        if constexpr (std::is_invocable_v<const Wanted&, decltype(item)>) {
            return wanted(item);
        } else {
            return std::is_eq(item <=> wanted);
        }
    });
    return found == std::end(source) ? -1 : static_cast<int>(found - std::begin(source));
}

} // namespace ArrayExtensions

namespace DictFlattenExtensions {

/// Key, value, key, value, ...
template <class T>
std::vector<T> Flatten(const std::map<T, T>& dictionary) {
    std::vector<T> flat;
    for (const auto& [key, value] : dictionary) {
        flat.insert(flat.end(), {key, value});
    }
    return flat;
}

/// The inverse of Flatten. An odd element at the end is ignored, and of a repeated key the last value is kept.
template <class T>
std::map<T, T> Roughen(const std::vector<T>& flat) {
    std::map<T, T> dictionary;
    for (std::size_t index = 0; index + 1 < flat.size(); index += 2) {
        dictionary.insert_or_assign(flat[index], flat[index + 1]);
    }
    return dictionary;
}

} // namespace DictFlattenExtensions

} // namespace kovar
