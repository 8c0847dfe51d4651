#pragma once

#include "ui/framework/scene_state_view.h"

namespace kovar {

/// What the menu's background scene shows.
enum class MainMenuState {
    None,
    MainBackground,
    RedCollectionCharacter,
    BlueCollectionCharacter,
    WeaponCollection,
    DecorCollection
};

using MainMenuStateView = SceneStateViewOf<MainMenuState>;
using MainMenuStateViewSwitcher = SceneStateViewSwitcher<MainMenuState>;

} // namespace kovar
