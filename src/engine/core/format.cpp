/*
 * Expands composite formats at run time. The main loop copies literal text and hands the inside of
 * each placeholder to Fill, which splits it into index, width and style, converts the chosen
 * argument and pads the result. Whatever cannot be parsed, is out of range or names an unsupported
 * style ends in Reject, so a caller gets either the whole text or a FormatError.
 */
#include "engine/core/format.h"

#include "engine/core/strings.h"
#include "engine/core/utf8.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

namespace kovar {
namespace {

constexpr int MaxWidth = 1000;
constexpr int MaxDigits = 99;
constexpr int DefaultDecimals = 2;

[[noreturn]] void Reject(std::string_view part) {
    throw FormatError(fmt::format("Cannot format \"{}\"", part));
}

// Text that is no number and a number outside min to max are rejected alike; both bounds are
// allowed.
int ParseWithin(std::string_view text, int min, int max) {
    const std::optional<int> number = Strings::ParseInt(text);
    if (!number || *number < min || *number > max) {
        Reject(text);
    }
    return *number;
}

/// Removes `separator` and all after it from `text`, and returns what came after it.
std::optional<std::string_view> CutTail(std::string_view& text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == text.npos) {
        return std::nullopt;
    }
    return std::exchange(text, text.substr(0, at)).substr(at + 1);
}

// Works from the decimal point to the left, so that an insertion does not shift the places still
// to come: 1234567.50 becomes 1234,567.50 and then 1,234,567.50. Stopping three digits after the
// first one avoids a leading comma, as in -123,456.00.
std::string GroupThousands(std::string number) {
    const std::size_t firstDigit = number.starts_with('-') ? 1 : 0;
    for (std::size_t end = std::min(number.find('.'), number.size()); end > firstDigit + 3;) {
        number.insert(end -= 3, 1, ',');
    }
    return number;
}

template <class Number>
std::string Styled(Number value, std::string_view style) {
    if (style.empty()) {
        return fmt::to_string(value);
    }
    const auto digits = [&](int fallback) {
        // The number after the style letter is optional: "F" falls back to 2 decimals, "D" and "X"
        // to 1 digit.
        return style.size() > 1 ? ParseWithin(style.substr(1), 0, MaxDigits) : fallback;
    };
    // These styles exist for whole numbers only; with a float or double they reach Reject below.
    if constexpr (std::integral<Number>) {
        switch (style.front()) {
        case 'D':
        // The width given to fmt includes the sign, so a negative value needs one more: -5 with D2
        // is -05.
        case 'd': return fmt::format("{:0{}}", value, digits(1) + (value < 0 ? 1 : 0));
        case 'X': return fmt::format("{:0{}X}", value, digits(1));
        case 'x': return fmt::format("{:0{}x}", value, digits(1));
        default: break;
        }
    }
    const auto fixed = [&] { return fmt::format("{:.{}f}", static_cast<double>(value), digits(DefaultDecimals)); };
    switch (style.front()) {
    case 'F':
    case 'f': return fixed();
    case 'N':
    case 'n': return GroupThousands(fixed());
    default: Reject(style);
    }
}

std::string Styled(const std::string& text, std::string_view /*style*/) {
    return text;
}

std::string Fill(std::string_view placeholder, std::span<const FormatArgument> arguments) {
    // The style has to be cut off before the width, since it comes last: "0,6:F1" gives style
    // "F1", then width 6, then index 0.
    const std::string_view style = CutTail(placeholder, ':').value_or("");
    const int width = ParseWithin(CutTail(placeholder, ',').value_or("0"), -MaxWidth, MaxWidth);
    // Without arguments the upper bound is -1, so every index is rejected.
    const int index = ParseWithin(placeholder, 0, static_cast<int>(arguments.size()) - 1);

    const std::string text = arguments[index].ToString(style);
    if (width == 0) {
        return text;
    }
    // Counted with Utf8::Length rather than in bytes. A text longer than the width is kept whole.
    const std::string padding(std::max(0, std::abs(width) - static_cast<int>(Utf8::Length(text))), ' ');
    return width < 0 ? text + padding : padding + text;
}

} // namespace

std::string FormatArgument::ToString(std::string_view style) const {
    return std::visit([&](const auto& value) { return Styled(value, style); }, _value);
}

std::string FormatTextWith(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string result;
    for (std::size_t brace = 0; (brace = format.find_first_of("{}")) != format.npos;) {
        result += format.substr(0, brace);
        format.remove_prefix(brace);
        if (format.starts_with("{{") || format.starts_with("}}")) {
            result += format.front();
            format.remove_prefix(2);
            continue;
        }
        const std::size_t close = format.find('}');
        // A close at 0 is a single "}" with no opening brace; npos is a "{" that is never closed.
        if (close == 0 || close == format.npos) {
            Reject(format);
        }
        result += Fill(format.substr(1, close - 1), arguments);
        format.remove_prefix(close + 1);
    }
    return result.append(format);
}

} // namespace kovar
