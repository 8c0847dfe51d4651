/*
 * Turns a map description into scene objects: light, batched meshes, colliders, markers and an
 * overview camera under one root. The description is walked more than once: first to collect
 * MapSolids, which feed the colliders and the occluders, then again with a painter inside the
 * callbacks that make the visible meshes. The solids must therefore be collected before
 * AddPicture, and the hide rooms added to them before AddColliders. RenderMinimap stands apart and
 * draws whatever the active scene holds.
 */
#include "content/maps/map_scene.h"

#include "content/maps/map_painter.h"
#include "content/screens/hud_screen.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batch.h"
#include "engine/scene/scenes.h"
#include "match/bots/map_info.h"
#include "match/bots/map_objectives.h"
#include "match/gameplay/round/planting_zone.h"
#include "match/gameplay/round/spawn_point.h"
#include "match/net/net_scenes.h"
#include "ui/framework/camera_stack.h"

namespace kovar {
namespace {

/// Inside, from wall to wall.
constexpr float HideRoomSize = 2.4f;
constexpr float HideRoomHeight = 2.6f;

// An entry's index equals its Surface number, which is also the submesh number that
// MapPainter::Use selects. Reordering the list or skipping a surface would put wrong materials on
// the submeshes after it.
std::vector<MaterialPtr> SurfaceMaterials() {
    std::vector<MaterialPtr> materials;
    for (int surface = 0; surface < static_cast<int>(Surface::Count); ++surface) {
        materials.push_back(SurfaceMaterial(static_cast<Surface>(surface)));
    }
    return materials;
}

// `at` is the middle of the room's floor: the lower slab spans 0.3 below it up to it, and the
// upper one starts 2.6 above. The walls stand 1.35 out, so their inner faces are 1.2 from the
// middle. Each is the full outer 3.0 wide, so neighbours overlap and leave no gap at the corners.
void AddHideRoom(Vec3 at, MapSolids& solids) {
    constexpr float Wall = 0.3f;
    constexpr float Outer = HideRoomSize + 2 * Wall;
    solids.AddBox(at - Vec3(0, Wall / 2, 0), {Outer, Wall, Outer});
    solids.AddBox(at + Vec3(0, HideRoomHeight + Wall / 2, 0), {Outer, Wall, Outer});
    for (int side = 0; side < 4; ++side) {
        const Vec3 out = Euler(0, static_cast<float>(side) * 90, 0) * Vec3(0, 0, (HideRoomSize + Wall) / 2);
        solids.AddBox(at + out + Vec3(0, HideRoomHeight / 2, 0), {Outer, HideRoomHeight, Wall},
                      static_cast<float>(side) * 90);
    }
}

void AddColliders(SceneObject& parent, const MapSolids& solids) {
    SceneObject& holder = parent.AddChild("Colliders");
    for (const MapSolids::Box& box : solids.Boxes) {
        SceneObject& object = holder.AddChild("Box");
        // The yaw goes into the object's pose because the collider is given only a size; this is
        // why each box needs a child of its own.
        object.SetPose(box.Center, Euler(0, box.Yaw, 0));
        object.Add<BoxCollider>(box.Size);
    }
    // Hull points are already in map coordinates, so these children keep their default pose.
    // Moving them or the holder would shift the shapes away from the picture.
    for (const std::vector<Vec3>& hull : solids.Hulls) {
        holder.AddChild("Hull").Add<ConvexCollider>(hull);
    }
}

void AddLight(SceneObject& root, const MapLight& light) {
    Lighting& lighting = root.Add<LightingSetup>().Settings;
    lighting.Mode = AmbientMode::Trilight;
    lighting.AmbientSkyColor = MapFormat::ParseColor(light.Ambient.Sky);
    lighting.AmbientEquatorColor = MapFormat::ParseColor(light.Ambient.Equator);
    lighting.AmbientGroundColor = MapFormat::ParseColor(light.Ambient.Ground);
    lighting.Sky.Zenith = MapFormat::ParseColor(light.Sky.Zenith);
    lighting.Sky.Horizon = MapFormat::ParseColor(light.Sky.Horizon);
    lighting.Sky.Cloud = MapFormat::ParseColor(light.Sky.Cloud);
    lighting.Sky.CloudCount = light.Sky.Clouds;
    lighting.Fog = {MapFormat::ParseColor(light.Fog.Tint), light.Fog.Start, light.Fog.End, light.Fog.Amount};
    lighting.Exposure = light.Exposure;
    AddSun(root, light.SunElevation, light.SunHeading);
}

void AddPicture(SceneObject& root, const std::shared_ptr<const MapDescription>& map, const MapSolids& solids) {
    SceneObject& scenery = root.AddChild("Scenery");
    Bounds lit = map->PlayArea();
    // The height of the play area is replaced by a fixed range of 0 to 16, whatever PlayArea
    // returns for y.
    lit.Min.y = 0;
    lit.Max.y = 16;
    StaticBatch& batch = scenery.Add<StaticBatch>();
    batch.LitArea = lit;
    for (const MapSolids::Box& box : solids.Hiding) {
        batch.Occluders.push_back({box.Center, box.Size, Euler(0, box.Yaw, 0), box.Bevel});
    }
    const std::vector<MaterialPtr> materials = SurfaceMaterials();
    // The callback holds its own shared pointer to the map, so the description stays alive however
    // late the mesh is built. It passes no solids, as those were collected earlier and must not be
    // added twice.
    MeshRenderer& place = AddMesh(scenery.AddChild("Place"), LazyMesh([map](MeshBuilder& mesh) {
                                      MapPainter painter(mesh, *map);
                                      AddScenery(*map, &painter, nullptr);
                                  }));
    place.Materials = materials;
    MeshRenderer& skyline = AddMesh(scenery.AddChild("Skyline"), LazyMesh([map](MeshBuilder& mesh) {
                                        MapPainter painter(mesh, *map);
                                        AddSkyline(*map, painter);
                                    }));
    skyline.Materials = materials;
}

void AddMarkers(SceneObject& root, const MapDescription& map) {
    SceneObject& spawns = root.AddChild("SpawnPoints");
    for (const MapSpawnGroup& group : map.Markers.Spawns) {
        for (const Vec3 point : group.Points) {
            SceneObject& object = spawns.AddChild("SpawnPoint");
            object.SetPose(point, Euler(0, group.Yaw, 0));
            object.Add<SpawnPoint>().Team = ToPlayerTeam(group.Team);
        }
    }
    for (const MapHidePoint& hide : map.Markers.HidePoints) {
        SceneObject& object = root.AddChild("HidePoint");
        object.SetPosition(hide.At);
        object.Add<HidePoint>().Team = ToPlayerTeam(hide.Team);
    }
    const MapCamera& overview = map.Markers.OverviewCamera;
    SceneObject& eye = root.AddChild("OverviewCamera");
    eye.SetPose(overview.At, Euler(overview.Pitch, overview.Yaw, 0));
    eye.Add<Camera>().FieldOfView = overview.FieldOfView;
    eye.Add<CameraStackNode>();
}

/// Each site's letter over its middle, for the bomb carrier.
void AddSiteIcons(SceneObject& root, const MapDescription& map) {
    SceneObject& icons = root.AddChild("SiteIcons");
    for (const MapSite& site : map.Markers.Sites) {
        SceneObject& at = icons.AddChild("Site " + site.Letter);
        at.SetPosition(site.PlantingZone.Center);
        AddBombTaskIcon(at, BombTaskVisibility::Modes::PlantingSite, site.Letter);
    }
}

/// An outline round each planting zone, on the ground and just clear of a site's paving, that the zone shows the local
/// attackers during a battle.
void AddZoneOutlines(SceneObject& root) {
    constexpr float Line = 0.12f;
    constexpr float AboveFloor = 0.06f;
    // A strip is centred half its own width inside the edge: for a zone 10 wide it lies at 4.94
    // and ends flush at 5.0. Only the height is taken from the collider's centre, so the volume is
    // expected to be centred on its object in x and z. Zones without a BoxCollider get no outline.
    for (const Handle<PlantingZone>& zone : root.GetComponentsInChildren<PlantingZone>()) {
        const Handle<BoxCollider> volume = zone->GetComponent<BoxCollider>();
        if (!volume) {
            continue;
        }
        const Vec3 size = volume->Size();
        const float floor = volume->Center().y - size.y / 2 + AboveFloor;
        MeshBuilder outline;
        outline.Paint(Color::Hex(0xFF8A00));
        for (const float side : {-1.0f, 1.0f}) {
            outline.Box({side * (size.x - Line) / 2, floor, 0}, {Line, 0.02f, size.z});
            outline.Box({0, floor, side * (size.z - Line) / 2}, {size.x, 0.02f, Line});
        }
        SceneObject& marker = zone->Object().AddChild("Outline");
        AddMesh(marker, outline.Build(), MakeMaterial({.Unlit = true, .IsDecal = true}));
        marker.SetActive(false);
        zone->_zoneVisualization = marker;
    }
}

} // namespace

const std::vector<std::string>& ShippedMaps() {
    static const std::vector<std::string> maps{std::string(NetScenes::FirstMap), std::string(NetScenes::SecondMap),
                                               std::string(NetScenes::ThirdMap), std::string(NetScenes::NewMap)};
    return maps;
}

void RegisterMapScenes() {
    for (const std::string& name : ShippedMaps()) {
        // The name is captured by value, and the file is read inside the callback, so each load of
        // the scene parses the description afresh.
        Scenes::Register(name, [name](Scene& scene) {
            BuildMap(scene, std::make_shared<const MapDescription>(MapFormat::Load(name)));
        });
    }
}

SceneObject& BuildMap(Scene& scene, std::shared_ptr<const MapDescription> map) {
    SceneObject& root = scene.Add("Map");
    AddLight(root, map->Light);
    MapSolids solids;
    AddScenery(*map, nullptr, &solids);
    AddPicture(root, map, solids);
    // The rooms join the solids after AddPicture has taken its occluders, so they end up as
    // colliders only and are not drawn.
    for (const MapHidePoint& hide : map->Markers.HidePoints) {
        AddHideRoom(hide.At, solids);
    }
    AddColliders(root, solids);
    root.Add<NavMeshSurface>();
    AddMarkers(root, *map);
    AddMapObjectives(root, *map);
    // This searches the root once for PlantingZone components, so it has to follow the calls that
    // add them.
    AddZoneOutlines(root);
    AddSiteIcons(root, *map);
    // The pointer is moved from here, so any step that reads the map must come before this line.
    root.Add<MapInfo>().Description = std::move(map);
    return root;
}

SceneObject& BuildMapPicture(Scene& scene, std::shared_ptr<const MapDescription> map) {
    SceneObject& root = scene.Add("Map");
    AddLight(root, map->Light);
    // No colliders are made here, but the solids are still needed: AddPicture takes the occluders
    // from their hiding boxes.
    MapSolids solids;
    AddScenery(*map, nullptr, &solids);
    AddPicture(root, map, solids);
    return root;
}

Image RenderMinimap(const MapDescription& map, int pixels) {
    SceneObject& eye = Scenes::Active().Add("MinimapCamera");
    eye.SetPose({0, 150, 0}, Euler(90, 0, 0));
    Camera& camera = eye.Add<Camera>();
    camera.Orthographic = true;
    // Half the longer side fits both axes into the square picture: a map of 100 by 60 gives 50.
    // The description supplies only this size; the map itself must already be in the active scene.
    camera.OrthographicSize = std::max(map.Size.x, map.Size.y) / 2;
    camera.FixedAspect = 1;
    camera.FarClip = 400;
    camera.SetEnabled(false);
    Image picture = camera.Render(pixels, pixels);
    // The camera object is temporary and goes away once the picture is taken, so repeated calls do
    // not pile up objects in the scene.
    Destroy(eye);
    return picture;
}

} // namespace kovar
