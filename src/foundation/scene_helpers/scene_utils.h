#pragma once

namespace kovar::SceneUtils {

/// Whether the active scene is one of the menu's.
bool IsInMainMenu();

} // namespace kovar::SceneUtils
