#pragma once

#include "engine/scene/component.h"
#include "match/bots/map_description.h"

namespace kovar {

/// Sits on the root of a loaded map and holds its description, whose markers (zones, sites, defence points, areas,
/// objectives) the match rules and the bots turn into what they need. Spawn points, hide points and the overview
/// camera are in the scene already.
class MapInfo final : public Component {
public:
    std::shared_ptr<const MapDescription> Description;

    /// The newest enabled one; null if no map is loaded.
    static Handle<MapInfo> Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace kovar
