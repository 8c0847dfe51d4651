#include "foundation/helpers/color_unitls.h"

#include "engine/core/strings.h"

#include <fmt/format.h>

namespace kovar::ColorUnitls {

bool HexToColor(std::string_view hex, Color& color) {
    constexpr std::size_t opaqueDigits = 6;
    constexpr std::size_t allDigits = 8;

    if (hex.starts_with('#')) {
        hex.remove_prefix(1);
    }
    if (hex.starts_with('[') && hex.ends_with(']')) {
        hex = hex.substr(1, hex.size() - 2);
    }
    std::string digits(hex);
    digits.resize(digits.size() <= opaqueDigits ? opaqueDigits : allDigits, '0');

    const std::optional<Bytes> bytes = Strings::FromHex(digits);
    const auto channel = [&](std::size_t index) {
        return bytes && index < bytes->size() ? static_cast<float>((*bytes)[index]) / 255 : 1;
    };
    color = {channel(0), channel(1), channel(2), channel(3)};
    return bytes.has_value();
}

std::string ColorToHex(Color32 color) {
    return fmt::format("{:02X}{:02X}{:02X}", color.R, color.G, color.B);
}

} // namespace kovar::ColorUnitls
