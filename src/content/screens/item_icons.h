#pragma once

#include "engine/canvas/sprite_atlas.h"

namespace kovar {

/// The icons of the items and of the cases, by the Icon of their rows, drawn from their models when first shown.
/// Weapon skins are side views, character items front views, and a case is a badge of its colour.
SpriteAtlasPtr ItemIconAtlas();

} // namespace kovar
