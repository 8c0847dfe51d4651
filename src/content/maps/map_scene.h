#pragma once

#include "engine/render/image.h"
#include "match/bots/map_description.h"

namespace kovar {

class Scene;
class SceneObject;

/// The maps that ship, by scene name: three to play and a plain one.
const std::vector<std::string>& ShippedMaps();

/// Registers a scene for each shipped map, which reads assets/maps/<name>.json when it is loaded. A bad file throws
/// MapFormatError from the load, naming the map and the reason.
void RegisterMapScenes();

/// Fills a root object "Map" of the scene: the picture under a StaticBatch, its colliders, a NavMeshSurface, the light,
/// SpawnPoint and HidePoint objects (each hide point in a small closed room), the overview camera with its
/// CameraStackNode, and a MapInfo that holds the description for the rest of the markers.
SceneObject& BuildMap(Scene& scene, std::shared_ptr<const MapDescription> map);

/// Only the light and the picture of a map, as the backdrop of another scene: a root object "Map".
SceneObject& BuildMapPicture(Scene& scene, std::shared_ptr<const MapDescription> map);

/// The map from straight above, covering its play area; a square `pixels` wide. Empty without a window.
Image RenderMinimap(const MapDescription& map, int pixels);

/// The fountain's stone basin and column as an outline to turn about its axis: (radius, height) in metres.
const std::vector<Vec2>& FountainProfile();

} // namespace kovar
