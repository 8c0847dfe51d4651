/*
 * Pairs a vector, which holds the entries in order, with a sorted index from each key to its place
 * in that vector. Lookups go through the index and iteration through the vector, so adding and
 * removing must change both together. The index holds numbers rather than pointers, so it stays
 * right when the vector reallocates or the map is copied.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovar {

/// A map from text that keeps its entries in the order in which they were added. Adding one invalidates references.
template <class Value>
class OrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        // A key listed twice keeps its first place and takes its last value.
        for (const auto& [key, value] : entries) {
            (*this)[key] = value;
        }
    }

    /// A missing entry is added at the end.
    Value& operator[](std::string_view key) {
        if (Value* value = Find(key)) {
            return *value;
        }
        _positions.emplace(key, _entries.size());
        return _entries.emplace_back(std::string(key), Value()).second;
    }

    const Value* Find(std::string_view key) const {
        const auto found = _positions.find(key);
        return found == _positions.end() ? nullptr : &_entries[found->second].second;
    }
    Value* Find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    bool Contains(std::string_view key) const { return _positions.contains(key); }

    /// Whether there was such an entry.
    bool Remove(std::string_view key) {
        const auto found = _positions.find(key);
        if (found == _positions.end()) {
            return false;
        }
        const std::size_t removed = found->second;
        _positions.erase(found);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(removed));
        // Entries behind the gap have moved down by one: removing b from a, b, c takes c from 2 to
        // 1. Removal is therefore linear in the size.
        for (auto& [name, position] : _positions) {
            position -= position > removed ? 1 : 0;
        }
        return true;
    }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    // Order counts: the same entries added in another order compare unequal.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    std::vector<Entry> _entries;
    std::map<std::string, std::size_t, std::less<>> _positions;
};

} // namespace kovar
