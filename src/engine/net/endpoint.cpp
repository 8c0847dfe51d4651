/*
 * Converts IPv4 endpoints between text and numbers held in the machine's byte order.
 */
#include "engine/net/endpoint.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <utility>

namespace kovar::net {

std::optional<Endpoint> Endpoint::Parse(std::string_view address, int port) {
    in_addr parsed{};
    // The range is tested before the cast below, which would turn 65536 into 0.
    if (!std::in_range<std::uint16_t>(port) || inet_pton(AF_INET, std::string(address).c_str(), &parsed) != 1) {
        return std::nullopt;
    }
    return Endpoint{ntohl(parsed.s_addr), static_cast<std::uint16_t>(port)};
}

std::string Endpoint::ToString() const {
    // For 0x7F000001 the shifts from 24 down to 0 give 127, 0, 0 and 1.
    const auto part = [this](int shift) { return (Address >> shift) & 0xFF; };
    return fmt::format("{}.{}.{}.{}:{}", part(24), part(16), part(8), part(0), Port);
}

} // namespace kovar::net
