#pragma once

#include "engine/canvas/sprite_atlas.h"

namespace kovar {

/// The buy menu's weapon pictures by the definitions' Icon names: the side view of the standard model as a light flat
/// outline, cut to its size, painted when first drawn and never in a headless process. "<name>_invert" is the same
/// outline, faint, for an empty slot. (The kill feed's coloured icons are MatchIcons.)
SpriteAtlasPtr WeaponIconsAtlas();

/// The shipped maps from straight above ("minimap_<scene>"), drawn from the map's own scene when first shown: the map
/// must be the active scene then. Never drawn in a headless process.
SpriteAtlasPtr MapsAtlas();

} // namespace kovar
