#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <vector>

namespace kovar {

class PlayerMapRegistry;

/// Something that the minimap shows, at a world (x, z).
class IMapObjectRegistry {
public:
    virtual Vec2 Position() const = 0;

protected:
    ~IMapObjectRegistry() = default;
};

/// What the minimap shows of the match on this peer: objectives, areas, players and the last known positions of
/// enemies, in the order they came. One for the process; each object adds itself when it comes and leaves when it
/// goes.
class MapData final : public Tracked {
public:
    Event<IMapObjectRegistry*> OnObjectAdded;
    Event<IMapObjectRegistry*> OnObjectRemoved;

    /// A copy.
    std::vector<IMapObjectRegistry*> Objects() const { return _objects; }
    std::vector<PlayerMapRegistry*> Players() const;
    /// Listed again if it already is.
    void RegisterObject(IMapObjectRegistry* object);
    /// The first listing of it, if any; the event is raised either way.
    void UnregisterObject(IMapObjectRegistry* object);

private:
    std::vector<IMapObjectRegistry*> _objects;
};

} // namespace kovar
