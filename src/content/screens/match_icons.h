#pragma once

#include "engine/canvas/sprite_atlas.h"

namespace kovar {

/// The sprites that the match screens look up by the names in the balance data: weapon and item icons
/// ("weapon_<name>", drawn from the model), avatars ("avatar_<glyph>", from the icon font) and flags ("flag_<file>",
/// from the flags package). Made on first request and kept; an unknown name gives null.
SpriteAtlasPtr MatchIcons();

} // namespace kovar
