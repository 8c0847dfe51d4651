#pragma once

namespace kovar {

class SceneObject;
struct MapDescription;

/// Puts a map's zones and points for the match rules and the bots under `root`: each site's planting and defusing
/// zones and the bots' planting areas, the shopping zones, the objectives and areas of the minimap, and the defence
/// points. Each point faces the nearest site
/// that it does not lie in, or the middle of the map from a site.
void AddMapObjectives(SceneObject& root, const MapDescription& map);

} // namespace kovar
