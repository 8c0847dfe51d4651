#pragma once

#include "engine/core/bytes.h"

namespace kovar::HashUtils {

/// FNV-1a with an avalanche after it. The backend computes the same, arithmetic right shifts included.
constexpr int ComputeHash(ByteView bytes) {
    const auto shiftedRight = [](std::uint32_t value, int bits) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value) >> bits);
    };
    std::uint32_t hash = 2166136261;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 16777619;
    }
    hash += hash << 13;
    hash ^= shiftedRight(hash, 7);
    hash += hash << 3;
    hash ^= shiftedRight(hash, 17);
    hash += hash << 5;
    return static_cast<int>(hash);
}

} // namespace kovar::HashUtils
