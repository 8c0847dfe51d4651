/*
 * Looks a name up in the atlases and then in a dictionary of the loose sprites, which the first
 * search fills through Init.
 */
#include "ui/framework/widgets/sprites_database.h"

#include "engine/core/console.h"
#include "engine/core/strings.h"

namespace kovar {

SpritePtr SpritesDatabase::GetSprite(const std::string& name) {
    if (!_initDone) {
        Init();
    }
    for (const SpriteAtlasPtr& atlas : Atlases) {
        if (SpritePtr sprite = atlas->Find(name)) {
            return sprite;
        }
    }
    // Init files "Icon" under "Icon" and "icon", so "ICON" is found at the second try, in lower
    // case.
    for (const std::string& key : {name, Strings::ToLower(name)}) {
        if (const auto found = _spritesDict.find(key); found != _spritesDict.end()) {
            return found->second;
        }
    }
    if (_reported.insert(name).second) {
        Console::Error("Can't find sprite with name: '{}'", name);
    }
    return DefaultSprite;
}

// Of two sprites with the same key, the later one in the list stays.
void SpritesDatabase::Init() {
    for (const SpritePtr& sprite : Sprites) {
        if (sprite) {
            _spritesDict[sprite->Name] = sprite;
            _spritesDict[Strings::ToLower(sprite->Name)] = sprite;
        }
    }
    _initDone = true;
}

} // namespace kovar
