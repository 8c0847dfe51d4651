#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace kovar {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A number or a text, as an argument of a composite format.
class FormatArgument {
public:
    FormatArgument(std::integral auto value) : _value(static_cast<std::int64_t>(value)) {}
    FormatArgument(bool value) : _value(value ? "True" : "False") {}
    FormatArgument(char value) : _value(std::string(1, value)) {}
    FormatArgument(float value) : _value(value) {}
    FormatArgument(double value) : _value(value) {}
    FormatArgument(const char* value) : _value(value) {}
    FormatArgument(std::string_view value) : _value(std::string(value)) {}
    FormatArgument(std::string value) : _value(std::move(value)) {}

    /// `style` is what follows the colon of a placeholder. A text ignores it.
    std::string ToString(std::string_view style = {}) const;

private:
    std::variant<std::int64_t, float, double, std::string> _value;
};

std::string FormatTextWith(std::string_view format, std::span<const FormatArgument> arguments);

/// Fills a composite format: the kind that translated texts and other data are written in. Formats that are written
/// in the code are better served by fmt, which the compiler checks.
///
///     {1}                  the second argument; "{{" and "}}" are braces
///     {0,6}  {0, -6}       padded to 6 characters, on the left or on the right
///     {0:D2} {0:X2}        a whole number of at least 2 decimal or hexadecimal digits
///     {0:F1} {0:N1}        1 decimal place; N also groups the thousands
///
/// Throws FormatError for a malformed format or a missing argument.
template <class... Args>
std::string FormatText(std::string_view format, const Args&... arguments) {
    return FormatTextWith(format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(arguments)...});
}

} // namespace kovar
