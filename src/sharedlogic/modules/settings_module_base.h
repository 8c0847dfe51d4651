#pragma once

#include "sharedlogic/core/shared_logic_module.h"
#include "sharedlogic/definitions/definitions.h"

#include <any>

namespace kovar {

using SettingsModuleState = EmptyState;

/// Typed reads of the "Settings" page. Its name is its key in stored profiles; nothing derives from it.
class SettingsModuleBase : public SharedLogicModule<SettingsModuleState> {
public:
    using SharedLogicModule::SharedLogicModule;

    /// `T` is int, float, double or std::string. Throws if the text is no `T`, or if a required key is missing.
    /// A value once read stays, whatever an update brings.
    template <class T>
    T GetValue(std::string_view key, T defaultValue = {}, bool required = false);

    int LeaguesTopAmountGlobal() { return GetValue("LeaguesTopGlobalAmount", DefaultTopAmount); }
    int LeaguesTopAmountDivision() { return GetValue("LeaguesTopDivisionAmount", DefaultTopAmount); }

private:
    static constexpr int DefaultTopAmount = 500;

    Dependency<DefDict<SettingDef>> _settingsDict{this};
    std::map<std::pair<std::string, TypeId>, std::any> _cache;
};

} // namespace kovar
