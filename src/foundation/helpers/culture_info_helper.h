#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kovar {

enum class SystemLanguage {
    Chinese,
    English,
    French,
    German,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    SerboCroatian,
    Spanish,
    Unknown
};

/// What the game knows of languages. It carries its own data, since a system may have no locales installed.
namespace CultureInfoHelper {

/// `month` is 1 to 12. `language` is an English name ("Russian", "ChineseSimplified") or a tag ("ru", "ru-RU").
/// Empty for a language that is not known.
std::optional<std::string> GetMonthName(int month, std::string_view language, bool abbreviated);

/// `culture` is a tag such as "pt-BR". Throws std::invalid_argument if its language is not known.
SystemLanguage FromCulture(std::string_view culture);

/// `locale` is a tag with "_" or "-", or failing that any text that contains one.
SystemLanguage LocaleToSystemLanguage(std::string_view locale, SystemLanguage fallback);

} // namespace CultureInfoHelper
} // namespace kovar
