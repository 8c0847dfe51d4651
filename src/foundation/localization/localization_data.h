#pragma once

#include "foundation/injection/dependency.h"
#include "foundation/localization/localization.h"

#include <map>

namespace kovar {

struct LocalizationDef;

/// Holds the rows that the container serves at the moment when it is made. The locale is the stored one, or on the
/// first start one chosen by the system's language.
class LocalizationData final : public ILocalization, public Injectable {
public:
    LocalizationData();

    const std::string& CurrentLocale() const override { return _currentLocale; }
    void SetCurrentLocale(std::string locale) override;
    SystemLanguage CurrentLanguage() const override;
    std::vector<std::string> Languages() const override;
    std::string Get(std::string_view key) const override;

    std::vector<std::string> Keys() const;
    /// Whether the locale is Japanese, Chinese or Korean.
    bool IsAsian() const;

private:
    void ProcessDefinitions();
    void ChooseCurrentLocale();

    Dependency<std::vector<LocalizationDef>> _defs{this};
    /// Each key's texts, in the order of Languages.
    std::map<std::string, std::vector<std::string>, std::less<>> _data;
    std::string _currentLocale;
};

} // namespace kovar
