#pragma once

#include "engine/canvas/sprite_atlas.h"

namespace kovar {

/// The weapons' pictures by the definitions' Icon names: the side view of the standard model as a light flat outline,
/// cut to its size, painted when first drawn and never in a headless process. "<name>_invert" is the same outline,
/// faint, for an empty slot.
SpriteAtlasPtr WeaponIconsAtlas();

/// The players' avatars ("avatar_*", a symbol of the icon font) and flags ("flag_*", from the system's flag pictures),
/// by the names of the avatar and flag definitions. MatchIcons serves these and the weapons' together.
SpriteAtlasPtr AvatarsAtlas();

/// The shipped maps from straight above ("minimap_<scene>"), drawn from the map's own scene when first shown: the map
/// must be the active scene then. Never drawn in a headless process.
SpriteAtlasPtr MapsAtlas();

} // namespace kovar
