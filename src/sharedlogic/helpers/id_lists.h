/*
 * Treats a vector of strings as a list of Ids, searched from the front by exact, case-sensitive
 * comparison.
 */
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace kovar::IdLists {

inline bool Contains(std::span<const std::string> ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

/// Repeats stay.
inline void RemoveFirst(std::vector<std::string>& ids, std::string_view id) {
    if (const auto found = std::ranges::find(ids, id); found != ids.end()) {
        // Later ids move down, so their order holds.
        ids.erase(found);
    }
}

} // namespace kovar::IdLists
