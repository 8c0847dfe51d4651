/*
 * Folds the version's dot-separated parts into one number and appends it.
 */
#include "foundation/config/build_version_helper.h"

#include "engine/core/strings.h"
#include "engine/scene/platform.h"

namespace kovar {

std::string BuildVersionHelper::GetBuildVersion() {
    const std::string& version = Platform::Current().Version;
    std::int64_t code = 0;
    for (const std::string& number : Strings::Split(version, '.')) {
        // Each part has room for two digits: 1.100 folds to 200, as 2.0 does.
        code = code * 100 + Strings::ParseInt(number).value_or(0);
    }
    return version + "." + std::to_string(code);
}

} // namespace kovar
