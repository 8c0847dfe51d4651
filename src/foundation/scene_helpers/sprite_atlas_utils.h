#pragma once

#include "engine/canvas/sprite_atlas.h"

namespace kovar::SpriteAtlasUtils {

/// The first answer for a name is kept for good, whatever atlas is asked later and even if it was null. So sprite names
/// must be unique across atlases.
SpritePtr GetCachedSprite(SpriteAtlas& atlas, std::string_view name);

} // namespace kovar::SpriteAtlasUtils
