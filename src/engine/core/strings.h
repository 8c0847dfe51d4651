#pragma once

#include "engine/core/bytes.h"

#include <optional>
#include <string>

/// Helpers that know ASCII only and leave every other byte as it is. See utf8.h for characters.
namespace kovar::Strings {

/// Without white space at either end.
std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Keeps empty parts, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> parts, std::string_view separator);
/// Every occurrence, left to right. An empty `from` matches nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Decimal, with an optional sign and white space around it. Empty for anything else, for a number that does not fit,
/// and for one that is not finite.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// Two lower-case digits a byte.
std::string ToHex(ByteView bytes);
std::optional<Bytes> FromHex(std::string_view digits);

} // namespace kovar::Strings
