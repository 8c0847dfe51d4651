#pragma once

#include "engine/canvas/sprite_atlas.h"
#include "engine/scene/component.h"

namespace kovar {

/// Finds sprites by name: in the atlases, in order, and then among the loose sprites, there in any case.
class SpritesDatabase : public Component {
public:
    SpritePtr DefaultSprite;
    std::vector<SpriteAtlasPtr> Atlases;
    /// Indexed at the first search; what is added later is not found.
    std::vector<SpritePtr> Sprites;

    /// An unknown name gives DefaultSprite, and is logged as an error the first time.
    SpritePtr GetSprite(const std::string& name);
    void Init();

private:
    std::map<std::string, SpritePtr> _spritesDict;
    std::set<std::string> _reported;
    bool _initDone = false;
};

} // namespace kovar
