#pragma once

#include "engine/canvas/sprite.h"

#include <map>
#include <set>

namespace kovar {

/// Sprites by name. Packing is not its business: the canvas packs what it draws, at the size at which it is drawn.
class SpriteAtlas {
public:
    /// Answers null for a name that it does not know.
    using Maker = std::function<SpritePtr(std::string_view name)>;

    /// The current engine's atlas of that name, empty at first.
    static std::shared_ptr<SpriteAtlas> Named(std::string_view name);

    /// Replaces a sprite of the same name.
    void Add(SpritePtr sprite);
    /// Asked for names that have not been added. What it makes is kept.
    void AddMaker(Maker maker);

    /// Null if there is none.
    SpritePtr Find(std::string_view name);
    /// The same, but a missing sprite is logged as an error, once for each name.
    SpritePtr Get(std::string_view name);

private:
    std::map<std::string, SpritePtr, std::less<>> _sprites;
    std::vector<Maker> _makers;
    std::set<std::string, std::less<>> _reported;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

} // namespace kovar
