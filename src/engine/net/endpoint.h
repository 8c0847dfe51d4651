#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kovar::net {

/// An IPv4 address and a port, both in the machine's byte order.
struct Endpoint {
    std::uint32_t Address = 0;
    std::uint16_t Port = 0;

    /// Every local address. Port 0 lets the system choose.
    static constexpr Endpoint Any(std::uint16_t port = 0) { return {0, port}; }
    static constexpr Endpoint Loopback(std::uint16_t port = 0) { return {0x7F000001, port}; }
    /// Empty unless `address` is in dotted form and `port` is in 0..65535.
    static std::optional<Endpoint> Parse(std::string_view address, int port);

    /// "127.0.0.1:8888".
    std::string ToString() const;
    bool operator==(const Endpoint&) const = default;
};

} // namespace kovar::net
