/*
 * Turns bytes into spaced lowercase hex and back.
 */
#pragma once

#include "engine/core/bytes.h"

#include <fmt/format.h>

#include <string>

namespace kovar {

/// "92 c0 03"
inline std::string Hex(ByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, " "));
}

inline Bytes Unhex(std::string_view text) {
    Bytes bytes;
    // A step of 3 passes two digits and a separator, which is not read: "92 c0" gives 0x92 at 0
    // and 0xc0 at 3.
    for (std::size_t at = 0; at + 2 <= text.size(); at += 3) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(at, 2)), nullptr, 16)));
    }
    return bytes;
}

} // namespace kovar
