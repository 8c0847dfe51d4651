#pragma once

#include "foundation/localization/localization_def.h"

namespace kovar {

/// The page "Localization", which is kept apart from the Definitions: updates do not reach it.
struct LocalizationDefContainer {
    std::vector<kovar::LocalizationDef> LocalizationDef;
};

} // namespace kovar
