/*
 * Reads settings as typed values and remembers them. GetValue looks in the cache, then in the
 * definitions, and parses the text for the type asked for.
 */
#include "sharedlogic/modules/settings_module_base.h"

#include "engine/core/strings.h"

#include <fmt/format.h>

namespace kovar {
namespace {

template <class T>
std::optional<T> ParseSetting(const std::string& text) {
    if constexpr (std::is_same_v<T, int>) {
        return Strings::ParseInt(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return Strings::ParseFloat(text);
    } else if constexpr (std::is_same_v<T, double>) {
        return Strings::ParseDouble(text);
    } else {
        // Text is taken as it is, so a string setting can't fail to parse.
        return text;
    }
}

} // namespace

template <class T>
T SettingsModuleBase::GetValue(std::string_view key, T defaultValue, bool required) {
    // The type is part of the key, so one setting read as int and as float has two entries and the
    // any_cast below always fits.
    const std::pair cacheKey(std::string(key), TypeId::Of<T>());
    if (const auto cached = _cache.find(cacheKey); cached != _cache.end()) {
        return std::any_cast<T>(cached->second);
    }
    const SettingDef* setting = _settingsDict->Find(key);
    if (!setting) {
        if (required) {
            throw std::out_of_range(fmt::format("Setting '{}' not found", key));
        }
        // The default is not cached, so a setting that appears later is still found.
        return defaultValue;
    }
    const std::optional<T> value = ParseSetting<T>(setting->Value);
    if (!value) {
        // Thrown for optional settings too: the default stands in for a missing row, not for a
        // malformed one.
        throw std::invalid_argument(fmt::format("Setting '{}' is not of type {}", key, cacheKey.second.Name()));
    }
    _cache[cacheKey] = *value;
    return *value;
}

// The template's body is visible only here, so a further type needs its own line to link.
template int SettingsModuleBase::GetValue(std::string_view, int, bool);
template float SettingsModuleBase::GetValue(std::string_view, float, bool);
template double SettingsModuleBase::GetValue(std::string_view, double, bool);
template std::string SettingsModuleBase::GetValue(std::string_view, std::string, bool);

} // namespace kovar
