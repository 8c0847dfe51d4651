#pragma once

#include <string>
#include <string_view>

namespace kovar::Declension {

/// The form of a noun that follows `number` in Russian and similar languages: that of 1, of 2 to 4, or of 5 and more.
inline std::string GetDeclension(int number, std::string_view nominativ, std::string_view genetiv,
                                 std::string_view plural) {
    const int lastDigit = number % 10;
    const bool isTeen = number % 100 / 10 == 1;
    if (isTeen || lastDigit < 1 || lastDigit > 4) {
        return std::string(plural);
    }
    return std::string(lastDigit == 1 ? nominativ : genetiv);
}

} // namespace kovar::Declension
