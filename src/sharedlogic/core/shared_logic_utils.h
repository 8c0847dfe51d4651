#pragma once

#include "sharedlogic/core/command_type.h"
#include "sharedlogic/core/module_provider.h"

namespace kovar {

/// The classes that make up one game's shared logic.
struct SharedLogicUtils {
    /// Throws if two modules have one name.
    SharedLogicUtils(std::vector<ModuleType> allModules, std::map<int, CommandType> commands);

    /// Sorted by name, without those that another extends. A new profile lists its modules in this order.
    std::vector<ModuleType> SerializableModules;
    /// By identity.
    std::map<int, CommandType> CommandCodeToType;
};

} // namespace kovar
