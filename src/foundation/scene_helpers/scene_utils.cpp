/*
 * Compares the active scene's exact name with a fixed list, which must change when a menu scene is
 * renamed.
 */
#include "foundation/scene_helpers/scene_utils.h"

#include "engine/scene/scenes.h"

#include <algorithm>
#include <array>

namespace kovar {

bool SceneUtils::IsInMainMenu() {
    constexpr std::array<std::string_view, 3> menuScenes{"BackgroundSceneMenu", "main_menu", "NetPro"};
    return std::ranges::count(menuScenes, Scenes::Active().Name()) > 0;
}

} // namespace kovar
