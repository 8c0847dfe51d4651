/*
 * Turns the markers of a map description into scene objects under one root: trigger boxes with
 * zone components, objects with minimap registries, and defence points with a pose, team and
 * stage. AddVolume builds the zone boxes and FacingTowards gives a defence point its yaw. Existing
 * children are not looked for, so a second call on the same root adds a second set.
 */
#include "match/bots/map_objectives.h"

#include "engine/physics/collider.h"
#include "match/bots/defence_point.h"
#include "match/bots/map_description.h"
#include "match/bots/player_map_registry.h"
#include "match/gameplay/round/planting_zone.h"
#include "match/gameplay/round/shopping_zone.h"

#include <cmath>

namespace kovar {
namespace {

// The box is a trigger, so it reports what enters without blocking movement. The object is
// returned for the caller to add the component that gives the volume its meaning.
SceneObject& AddVolume(SceneObject& parent, const char* name, const MapVolume& volume) {
    SceneObject& object = parent.AddChild(name);
    object.SetPose(volume.Center, Euler(0, volume.Yaw, 0));
    object.Add<BoxCollider>(volume.Size).SetTrigger(true);
    return object;
}

float FacingTowards(Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    // x comes before z so that 0 is +z and 90 is +x: a way of (1, 0, 0) gives atan2(1, 0), 90
    // degrees. Height is ignored, and equal points give 0.
    return std::atan2(way.x, way.z) * RadToDeg;
}

} // namespace

void AddMapObjectives(SceneObject& root, const MapDescription& map) {
    SceneObject& sites = root.AddChild("Sites");
    for (const MapSite& site : map.Markers.Sites) {
        SceneObject& holder = sites.AddChild("Site " + site.Letter);
        AddVolume(holder, "PlantingZone", site.PlantingZone).Add<PlantingZone>();
        AddVolume(holder, "DefusingZone", site.DefusingZone).Add<DefusingZone>();
        for (const MapVolume& area : site.PlantBombTriggers) {
            SceneObject& trigger = AddVolume(holder, "PlantBombTrigger", area);
            trigger.Add<PlantBombTrigger>();
            trigger.Add<PlantBombTriggerRegistry>();
        }
    }
    for (const MapShoppingZone& shop : map.Markers.ShoppingZones) {
        AddVolume(root, "ShoppingZone", shop.Volume).Add<ShoppingZone>().Team = ToPlayerTeam(shop.Team);
    }
    for (const MapObjective& objective : map.Markers.Objectives) {
        SceneObject& object = root.AddChild("Objective");
        object.SetPosition(objective.At);
        object.Add<ObjectiveMapRegistry>().hintText = objective.Hint;
    }
    for (const MapArea& area : map.Markers.Areas) {
        SceneObject& object = root.AddChild("Area");
        object.SetPose(area.Volume.Center, Euler(0, area.Volume.Yaw, 0));
        // The minimap reads the size from the scale; the box itself stays a unit.
        object.SetLocalScale(area.Volume.Size);
        auto& registry = object.Add<AreaMapRegistry>();
        // A unit box under the scale set above has the volume's size: 20 by 4 by 10 comes from the
        // scale alone. Giving the box the size as well would apply it twice.
        registry.AreaCollider = object.Add<BoxCollider>(Vec3(1));
        registry.AreaCollider->SetTrigger(true);
        registry.colorMode = area.Color == MapAreaColor::Attackers   ? AreaMapRegistry::ColorModes::t
                             : area.Color == MapAreaColor::Defenders ? AreaMapRegistry::ColorModes::ct
                                                                     : AreaMapRegistry::ColorModes::plantSite;
    }
    SceneObject& points = root.AddChild("DefencePoints");
    // Counts on across the groups, so the names of the points stay distinct.
    int number = 0;
    for (const MapDefenceGroup& group : map.Markers.DefencePoints) {
        for (const Vec3 at : group.Points) {
            // Stays at the origin when no other site is found, which turns the point towards the
            // middle of the map.
            Vec3 look{};
            float nearest = std::numeric_limits<float>::infinity();
            for (const MapSite& site : map.Markers.Sites) {
                const float distance = glm::length(site.PlantingZone.Center - at);
                // A point of site A skips A however close it is: with A at 2 m and B at 40 m it
                // faces B. A group with an empty site name skips none, and of two equally near
                // sites the first listed wins.
                if (site.Letter != group.Site && distance < nearest) {
                    nearest = distance;
                    look = site.PlantingZone.Center;
                }
            }
            SceneObject& object = points.AddChild("DefencePoint " + std::to_string(++number));
            object.SetPose(at, Euler(0, FacingTowards(at, look), 0));
            auto& point = object.Add<DefencePoint>();
            point.Team = ToPlayerTeam(group.Team);
            point.Stage = group.Stage;
            point.InPlantingZone = !group.Site.empty();
            object.Add<DefencePointsRegistry>();
        }
    }
}

} // namespace kovar
