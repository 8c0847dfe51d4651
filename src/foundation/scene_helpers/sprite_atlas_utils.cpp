#include "foundation/scene_helpers/sprite_atlas_utils.h"

#include "engine/scene/per_engine.h"

namespace kovar {
namespace {

// The transparent comparison lets a string_view be looked up without building a string.
const PerEngine<std::map<std::string, SpritePtr, std::less<>>> Cache;

} // namespace

SpritePtr SpriteAtlasUtils::GetCachedSprite(SpriteAtlas& atlas, std::string_view name) {
    const auto found = Cache->find(name);
    // The atlas is asked only on a miss.
    return (found != Cache->end() ? found : Cache->emplace(name, atlas.Get(name)).first)->second;
}

} // namespace kovar
