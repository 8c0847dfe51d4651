// Draws a shipped map as a player first sees it: the overview camera of team choice, the minimap, and six views at
// eye height (both spawns, every site, and the middle). Views of your own: "x,y,z,pitch,yaw" arguments after the
// folder.
//
//     map_views MAP FOLDER [x,y,z,pitch,yaw ...]

#include "content/maps/map_scene.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "match/bots/map_info.h"
#include "support/windowed_engine.h"

#include <cstdio>

using namespace kovar;

namespace {

// The views are worked out from the map's markers and not stored per map: positions come from
// spawns, planting zones and defence points, and each is paired with a point to look at. One
// camera object is then moved from view to view and captured at each. The overview picture needs
// the map's own camera, so it is taken before that camera is switched off.
constexpr float EyeHeight = 1.6f;

struct View {
    std::string Name;
    Vec3 At;
    Vec3 LookAt;
};

// Yaw is measured from +z towards +x, and pitch is negative for looking up. A target 3 m along
// both x and z at the same height gives yaw 45 and pitch 0; one 1 m away and 1 m higher gives
// pitch -45.
Quat Facing(Vec3 from, Vec3 to) {
    const Vec3 run = to - from;
    const float yaw = std::atan2(run.x, run.z) * RadToDeg;
    const float pitch = -std::atan2(run.y, glm::length(Vec2(run.x, run.z))) * RadToDeg;
    return Euler(pitch, yaw, 0);
}

std::vector<View> ViewsOf(const MapDescription& map) {
    const Vec3 eye(0, EyeHeight, 0);
    const auto pointsOf = [&](MapTeam team, int stage) {
        std::vector<Vec3> points;
        for (const MapDefenceGroup& group : map.Markers.DefencePoints) {
            // Points tied to a site are left out.
            if (group.Team == team && group.Stage == stage && group.Site.empty()) {
                points.insert(points.end(), group.Points.begin(), group.Points.end());
            }
        }
        return points;
    };
    const auto firstSpawn = [&](MapTeam team) {
        for (const MapSpawnGroup& group : map.Markers.Spawns) {
            if (group.Team == team && !group.Points.empty()) {
                return group.Points.front();
            }
        }
        // A team without spawn points falls back to the map's origin.
        return Vec3();
    };
    const Vec3 attackers = firstSpawn(MapTeam::Attackers);
    const Vec3 defenders = firstSpawn(MapTeam::Defenders);
    // Both spawn views look towards the map's origin at eye height.
    std::vector<View> views{{"attackers_spawn", attackers + eye, eye}, {"defenders_spawn", defenders + eye, eye}};
    std::vector<Vec3> sites;
    for (const MapSite& site : map.Markers.Sites) {
        // Half the zone's height comes off its centre to reach the floor: a centre at y 2 in a
        // zone 4 m high gives 0.
        const Vec3 center = site.PlantingZone.Center - Vec3(0, site.PlantingZone.Size.y / 2, 0);
        sites.push_back(center);
        views.push_back({"site_" + site.Letter, center + eye, attackers + eye});
    }
    // Where the bots go: each looks at the nearest site.
    const std::vector<Vec3> late = pointsOf(MapTeam::Attackers, 2);
    const std::vector<Vec3> early = pointsOf(MapTeam::Defenders, 0);
    for (std::size_t i = 0; views.size() < 6 && i < late.size() + early.size(); ++i) {
        // Even turns take an attackers' point while there are some, the others a defenders' one.
        // With two sites, four views exist already, so the loop adds late[0] as point_4 and
        // early[0] as point_5.
        const Vec3 at = i % 2 == 0 && i / 2 < late.size() ? late[i / 2] : early[(i / 2) % early.size()];
        const auto nearest = std::ranges::min_element(sites, {}, [&](Vec3 site) { return glm::distance(site, at); });
        views.push_back({fmt::format("point_{}", views.size()), at + eye, *nearest + eye});
    }
    return views;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("map_views MAP FOLDER [x,y,z,pitch,yaw ...]\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    WindowedEngine engine;
    RegisterMapScenes();
    Scenes::Load(argv[1]);
    engine.RunSeconds(1);
    const MapDescription& map = *MapInfo::Current()->Description;
    Screen::SetQualityLevel(1);
    Screen::Capture().SavePng(folder / "overview.png");
    RenderMinimap(map, 512).SavePng(folder / "minimap.png");

    Scenes::FindObject("OverviewCamera")->GetComponent<Camera>()->SetEnabled(false);
    SceneObject& eye = Scenes::Active().Add("Eye");
    eye.Add<Camera>().FieldOfView = 62;
    engine.RunFrames(1);
    for (const View& view : ViewsOf(map)) {
        eye.SetPose(view.At, Facing(view.At, view.LookAt));
        Screen::Capture().SavePng(folder / (view.Name + ".png"));
    }
    for (int i = 3; i < argc; ++i) {
        float x = 0, y = 0, z = 0, pitch = 0, yaw = 0;
        // The position is used as given, with no eye height added. An argument that does not parse
        // is skipped but keeps its number, so the second is view2.png either way.
        if (std::sscanf(argv[i], "%f,%f,%f,%f,%f", &x, &y, &z, &pitch, &yaw) == 5) {
            eye.SetPose({x, y, z}, Euler(pitch, yaw, 0));
            Screen::Capture().SavePng(folder / fmt::format("view{}.png", i - 2));
        }
    }
}
