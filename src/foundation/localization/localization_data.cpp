#include "foundation/localization/localization_data.h"

#include "engine/io/preferences.h"
#include "engine/scene/platform.h"
#include "foundation/localization/localization_def.h"

#include <algorithm>

namespace kovar {
namespace {

constexpr std::string_view LocaleKey = "CurrentLocale";
constexpr std::string_view NoLocale = "IsNotSet";

struct Column {
    std::string_view Locale;
    std::string LocalizationDef::* Text;
};

constexpr auto Columns = std::to_array<Column>({
    {"en_US", &LocalizationDef::en_US},
    {"ru_RU", &LocalizationDef::ru_RU},
    {"fr_FR", &LocalizationDef::fr_FR},
    {"it_IT", &LocalizationDef::it_IT},
    {"de_DE", &LocalizationDef::de_DE},
    {"es_ES", &LocalizationDef::es_ES},
    {"es_MX", &LocalizationDef::es_MX},
    {"ja_JP", &LocalizationDef::ja_JP},
    {"ko_KR", &LocalizationDef::ko_KR},
    {"pt_PT", &LocalizationDef::pt_PT},
    {"pt_BR", &LocalizationDef::pt_BR},
    {"zh_CN", &LocalizationDef::zh_CN},
    {"zh_TW", &LocalizationDef::zh_TW},
    {"id_ID", &LocalizationDef::id_ID},
});

std::string LocaleForSystem() {
    switch (CultureInfoHelper::LocaleToSystemLanguage(Platform::Current().SystemLocale, SystemLanguage::Unknown)) {
    case SystemLanguage::French: return "fr_FR";
    case SystemLanguage::Indonesian: return "id_ID";
    case SystemLanguage::Russian: return "ru_RU";
    default: return "en_US";
    }
}

} // namespace

LocalizationData::LocalizationData() {
    BuildUp();
    ProcessDefinitions();
    ChooseCurrentLocale();
}

void LocalizationData::ProcessDefinitions() {
    if (!_defs) {
        return;
    }
    for (const LocalizationDef& row : *_defs) {
        std::vector<std::string>& texts = _data[row.Id];
        texts.clear();
        for (const Column& column : Columns) {
            texts.push_back(row.*column.Text);
        }
    }
}

void LocalizationData::ChooseCurrentLocale() {
    const std::string stored = Preferences::GetString(LocaleKey, NoLocale);
    SetCurrentLocale(stored == NoLocale ? LocaleForSystem() : stored);
}

void LocalizationData::SetCurrentLocale(std::string locale) {
    if (locale == _currentLocale) {
        return;
    }
    _currentLocale = std::move(locale);
    Preferences::SetString(LocaleKey, _currentLocale);
    Preferences::Save();
    OnChangeLocale.Raise();
}

SystemLanguage LocalizationData::CurrentLanguage() const {
    return CultureInfoHelper::LocaleToSystemLanguage(_currentLocale, SystemLanguage::English);
}

std::vector<std::string> LocalizationData::Languages() const {
    std::vector<std::string> locales;
    if (!_data.empty()) {
        for (const Column& column : Columns) {
            locales.emplace_back(column.Locale);
        }
    }
    return locales;
}

std::string LocalizationData::Get(std::string_view key) const {
    const auto row = _data.find(key);
    const auto* column = std::ranges::find(Columns, _currentLocale, &Column::Locale);
    if (key.empty() || row == _data.end() || column == Columns.end()) {
        return std::string(key);
    }
    return row->second[column - Columns.begin()];
}

std::vector<std::string> LocalizationData::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, texts] : _data) {
        keys.push_back(key);
    }
    return keys;
}

bool LocalizationData::IsAsian() const {
    return _currentLocale == "ja_JP" || _currentLocale == "zh_TW" || _currentLocale == "zh_CN" ||
           _currentLocale == "ko_KR";
}

} // namespace kovar
