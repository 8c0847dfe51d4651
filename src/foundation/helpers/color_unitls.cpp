/*
 * Converts between colour values and hexadecimal or named text. TryParseHtmlString is strict: it
 * looks up names itself and hands exactly six or eight digits to HexToColor, which is lenient and
 * pads or cuts what it gets. Both write through the reference, but only HexToColor does so on
 * failure.
 */
#include "foundation/helpers/color_unitls.h"

#include "engine/core/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace kovar::ColorUnitls {

bool HexToColor(std::string_view hex, Color& color) {
    constexpr std::size_t opaqueDigits = 6;
    constexpr std::size_t allDigits = 8;

    if (hex.starts_with('#')) {
        hex.remove_prefix(1);
    }
    // The two brackets are different characters, so a match has at least two and the subtraction
    // cannot wrap.
    if (hex.starts_with('[') && hex.ends_with(']')) {
        hex = hex.substr(1, hex.size() - 2);
    }
    std::string digits(hex);
    // Up to six digits are padded to six, more are padded or cut to eight: F80 becomes F80000, and
    // FF80001 becomes FF800010.
    digits.resize(digits.size() <= opaqueDigits ? opaqueDigits : allDigits, '0');

    const std::optional<Bytes> bytes = Strings::FromHex(digits);
    const auto channel = [&](std::size_t index) {
        // Six digits give three bytes, so alpha falls back to 1; without bytes all four channels
        // do, which makes white.
        return bytes && index < bytes->size() ? static_cast<float>((*bytes)[index]) / 255 : 1;
    };
    color = {channel(0), channel(1), channel(2), channel(3)};
    return bytes.has_value();
}

bool TryParseHtmlString(std::string_view text, Color& color) {
    struct Named {
        std::string_view Name;
        Color Value;
    };
    static constexpr std::array<Named, 12> names{{{"red", {1, 0, 0}},
                                                  {"cyan", {0, 1, 1}},
                                                  {"blue", {0, 0, 1}},
                                                  {"darkblue", {0, 0, 160.0f / 255}},
                                                  {"lightblue", {173.0f / 255, 216.0f / 255, 230.0f / 255}},
                                                  {"purple", {128.0f / 255, 0, 128.0f / 255}},
                                                  {"yellow", {1, 1, 0}},
                                                  {"lime", {0, 1, 0}},
                                                  {"magenta", {1, 0, 1}},
                                                  {"white", {1, 1, 1}},
                                                  {"black", {0, 0, 0}},
                                                  {"grey", {0.5f, 0.5f, 0.5f}}}};
    if (!text.starts_with('#')) {
        const std::string lower = Strings::ToLower(text);
        const auto* found = std::ranges::find(names, lower, &Named::Name);
        if (found == names.end()) {
            return false;
        }
        color = found->Value;
        return true;
    }
    const std::string_view digits = text.substr(1);
    // Checked here because HexToColor would overwrite the colour on bad digits. An empty rest
    // passes and is turned down by the length test.
    if (!std::ranges::all_of(digits, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
        return false;
    }
    std::string full;
    if (digits.size() == 3 || digits.size() == 4) {
        for (const char digit : digits) {
            // Each digit is doubled, so #f80 becomes ff8800.
            full += std::string(2, digit);
        }
    } else if (digits.size() == 6 || digits.size() == 8) {
        full = digits;
    } else {
        return false;
    }
    return HexToColor(full, color);
}

std::string ColorToHex(Color32 color) {
    // Each channel takes two upper-case digits, so 10 is 0A; alpha is left out.
    return fmt::format("{:02X}{:02X}{:02X}", color.R, color.G, color.B);
}

} // namespace kovar::ColorUnitls
