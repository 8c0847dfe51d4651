#pragma once

#include <string>

namespace kovar::BuildVersionHelper {

/// The version and its code, as shown to the player: "1.2.3.10203".
std::string GetBuildVersion();

} // namespace kovar::BuildVersionHelper
