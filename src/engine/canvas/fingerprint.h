#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace kovar {

/// A running hash, by which a canvas notices that something has changed.
class Fingerprint {
public:
    /// Values other than strings are taken byte by byte, so they must hold no padding.
    template <class... Values>
    void Add(const Values&... values) {
        (AddOne(values), ...);
    }

    bool operator==(const Fingerprint&) const = default;

private:
    void AddOne(const std::string& text) { Mix(std::hash<std::string>()(text)); }

    template <class Value>
    void AddOne(const Value& value) {
        std::uint64_t words[(sizeof(Value) + 7) / 8] = {};
        std::memcpy(words, static_cast<const void*>(&value), sizeof(Value));
        for (const std::uint64_t word : words) {
            Mix(word);
        }
    }

    void Mix(std::uint64_t word) {
        _hash = (_hash ^ word) * 0x9E3779B97F4A7C15;
        _hash ^= _hash >> 29;
    }

    std::uint64_t _hash = 1;
};

} // namespace kovar
