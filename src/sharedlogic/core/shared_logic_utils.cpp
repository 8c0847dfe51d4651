/*
 * Puts one game's module classes in name order, refuses duplicates and picks out those that an
 * engine makes.
 */
#include "sharedlogic/core/shared_logic_utils.h"

#include <algorithm>

namespace kovar {

SharedLogicUtils::SharedLogicUtils(std::vector<ModuleType> allModules, std::map<int, CommandType> commands)
    : CommandCodeToType(std::move(commands)) {
    const auto name = [](const ModuleType& module) { return module.Class.Name(); };
    std::ranges::sort(allModules, {}, name);
    // Sorting has put equal names side by side, so comparing neighbours finds every duplicate.
    if (std::ranges::adjacent_find(allModules, {}, name) != allModules.end()) {
        throw std::logic_error("Two modules have the same name");
    }
    // If C lists B and B lists A as bases, only C is kept, as bases of dropped modules count too.
    std::ranges::copy_if(allModules, std::back_inserter(SerializableModules), [&](const ModuleType& module) {
        return std::ranges::none_of(allModules,
                                    [&](auto& other) { return std::ranges::count(other.Bases, module.Class) > 0; });
    });
}

} // namespace kovar
