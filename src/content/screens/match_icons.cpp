/*
 * Makes the combined atlas on the first call, keeps one per engine, and routes each name by its
 * prefix to one of two atlases.
 */
#include "content/screens/match_icons.h"

#include "content/screens/match_sprites.h"
#include "engine/scene/per_engine.h"

namespace kovar {

SpriteAtlasPtr MatchIcons() {
    static const PerEngine<SpriteAtlasPtr> atlas;
    if (!*atlas) {
        *atlas = std::make_shared<SpriteAtlas>();
        (*atlas)->AddMaker([](std::string_view name) {
            return name.starts_with("weapon_") ? WeaponIconsAtlas()->Find(name) : AvatarsAtlas()->Find(name);
        });
    }
    return *atlas;
}

} // namespace kovar
