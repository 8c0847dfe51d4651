/*
 * Looks sprites up by name, first among those it holds and then by asking the makers in the order
 * in which they were added. The first answer is held from then on, until Add replaces it.
 */
#include "engine/canvas/sprite_atlas.h"

#include "engine/core/console.h"
#include "engine/scene/per_engine.h"

namespace kovar {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Named(std::string_view name) {
    static const PerEngine<std::map<std::string, SpriteAtlasPtr>> atlases;
    SpriteAtlasPtr& atlas = (*atlases)[std::string(name)];
    if (!atlas) {
        atlas = std::make_shared<SpriteAtlas>();
    }
    return atlas;
}

void SpriteAtlas::Add(SpritePtr sprite) {
    const std::string name = sprite->Name;
    _sprites[name] = std::move(sprite);
}

void SpriteAtlas::AddMaker(Maker maker) {
    _makers.push_back(std::move(maker));
}

SpritePtr SpriteAtlas::Find(std::string_view name) {
    if (const auto found = _sprites.find(name); found != _sprites.end()) {
        return found->second;
    }
    for (const Maker& make : _makers) {
        if (SpritePtr sprite = make(name)) {
            // Held under the name that was asked for, whatever the sprite calls itself. A miss is
            // not remembered, so the makers are asked again next time.
            _sprites.emplace(name, sprite);
            return sprite;
        }
    }
    return nullptr;
}

SpritePtr SpriteAtlas::Get(std::string_view name) {
    SpritePtr sprite = Find(name);
    if (!sprite && _reported.emplace(name).second) {
        Console::Error("There is no sprite named '{}'", name);
    }
    return sprite;
}

} // namespace kovar
