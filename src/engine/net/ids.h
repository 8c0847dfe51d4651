#pragma once

#include <fmt/core.h>

#include <compare>
#include <cstdint>

namespace kovar::net {

/// Names an entity on every peer. Zero names none, and an engine never gives out the same id twice.
struct NetworkId {
    std::uint64_t Value = 0;

    explicit operator bool() const { return Value != 0; }
    auto operator<=>(const NetworkId&) const = default;
};

/// Names a kind of entity: by number on the wire, and by path in Resources.
struct TemplateId {
    int Value = 0;
    const char* Path = "";

    constexpr bool operator==(const TemplateId& other) const { return Value == other.Value; }
};

} // namespace kovar::net

template <>
struct fmt::formatter<kovar::net::NetworkId> : fmt::formatter<std::uint64_t> {
    template <class Context>
    auto format(kovar::net::NetworkId id, Context& context) const {
        return fmt::formatter<std::uint64_t>::format(id.Value, context);
    }
};
