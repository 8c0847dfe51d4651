#pragma once

#include "engine/core/color.h"

namespace kovar {

/// A Color in four bytes, as pixels and vertices hold it.
struct Color32 {
    std::uint8_t R = 255;
    std::uint8_t G = 255;
    std::uint8_t B = 255;
    std::uint8_t A = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : R(r), G(g), B(b), A(a) {}
    constexpr Color32(Color color) : R(ToByte(color.R)), G(ToByte(color.G)), B(ToByte(color.B)), A(ToByte(color.A)) {}

    constexpr Color ToColor() const { return {R / 255.0f, G / 255.0f, B / 255.0f, A / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;

    /// Clamps to 0..1 and rounds. Adding a half and truncating rounds correctly here, as the value is never negative.
    static constexpr std::uint8_t ToByte(float fraction) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        return fraction > 0 ? (fraction < 1 ? static_cast<std::uint8_t>(fraction * 255 + 0.5f) : 255) : 0;
    }
};

} // namespace kovar
