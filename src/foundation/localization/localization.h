#pragma once

#include "engine/core/event.h"
#include "engine/core/format.h"
#include "foundation/helpers/culture_info_helper.h"

#include <vector>

namespace kovar {

/// Player-facing texts by key, in the current locale.
class ILocalization {
public:
    virtual ~ILocalization() = default;

    Event<> OnChangeLocale;

    /// Such as "en_US".
    virtual const std::string& CurrentLocale() const = 0;
    /// Kept for the next start.
    virtual void SetCurrentLocale(std::string locale) = 0;
    virtual SystemLanguage CurrentLanguage() const = 0;
    /// The names of the locales.
    virtual std::vector<std::string> Languages() const = 0;

    /// A key that has no text comes back as it is.
    virtual std::string Get(std::string_view key) const = 0;

    /// The key's text, filled as FormatText does. A key that has no text comes back as it is.
    template <class... Args>
    std::string Format(std::string_view key, const Args&... arguments) const {
        const std::string text = Get(key);
        return text == key ? text : FormatText(text, arguments...);
    }
};

} // namespace kovar
