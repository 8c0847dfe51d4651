#pragma once

#include <string_view>

namespace kovar {

/// Where a headless process starts. It runs the common list and loads no profile.
inline constexpr std::string_view HeadlessBootScene = "HeadlessBoot";

/// That scene, and the menu, where a client starts.
void RegisterStartupScenes();

} // namespace kovar
