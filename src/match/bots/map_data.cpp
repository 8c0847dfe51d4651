/*
 * Keeps the minimap's objects in order of registration and picks the players out by their dynamic
 * type when asked.
 */
#include "match/bots/map_data.h"

#include "match/bots/player_map_registry.h"

#include <algorithm>

namespace kovar {

std::vector<PlayerMapRegistry*> MapData::Players() const {
    std::vector<PlayerMapRegistry*> players;
    for (IMapObjectRegistry* object : _objects) {
        if (auto* player = dynamic_cast<PlayerMapRegistry*>(object)) {
            players.push_back(player);
        }
    }
    return players;
}

void MapData::RegisterObject(IMapObjectRegistry* object) {
    _objects.push_back(object);
    // Raised after the push, so a listener that reads Objects() already finds the new object.
    OnObjectAdded.Raise(object);
}

void MapData::UnregisterObject(IMapObjectRegistry* object) {
    const auto found = std::ranges::find(_objects, object);
    if (found != _objects.end()) {
        _objects.erase(found);
    }
    OnObjectRemoved.Raise(object);
}

} // namespace kovar
