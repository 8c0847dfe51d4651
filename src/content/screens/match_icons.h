#pragma once

#include "engine/canvas/sprite_atlas.h"

namespace kovar {

/// One atlas for the panels that show a player's avatar, flag and weapon together: weapon and item icons
/// ("weapon_*") from the weapon icons, all other names from the avatars and flags.
SpriteAtlasPtr MatchIcons();

} // namespace kovar
