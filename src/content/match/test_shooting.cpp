#include "content/match/test_shooting.h"

#include "content/screens/hud_screen.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "foundation/layers.h"
#include "match/gameplay/round/planting_zone.h"
#include "match/gameplay/round/spawn_point.h"
#include "match/net/net_scenes.h"

#include <string>
#include <vector>

namespace kovar {
namespace {

constexpr float Width = 48;
constexpr float WallHeight = 5;

class Builder {
public:
    explicit Builder(Scene& scene) : _scene(scene) {}

    SceneObject& Place(const char* name, Vec3 position, Quat rotation = {}) {
        SceneObject& object = _scene.Add(name);
        object.SetPose(position, rotation);
        object.SetLayer(Layers::Terrain);
        return object;
    }

    void Box(const char* name, Vec3 center, Vec3 size, float yaw = 0) {
        Place(name, center, Euler(0, yaw, 0)).Add<BoxCollider>(size);
    }

    /// Rises along its Z from `foot`, the middle of its low edge, by `height` over `length`.
    void Ramp(Vec3 foot, float width, float height, float length, float yaw = 0) {
        std::vector<Vec3> points;
        for (const float x : {-width / 2, width / 2}) {
            points.insert(points.end(), {{x, 0, 0}, {x, 0, length}, {x, height, length}});
        }
        Place("Ramp", foot, Euler(0, yaw, 0)).Add<ConvexCollider>(points);
    }

    /// Rises along Z from `foot`, with a landing at the top.
    void Stairs(Vec3 foot, float width, float rise, float tread, int count) {
        for (int i = 1; i <= count; ++i) {
            const float height = rise * static_cast<float>(i);
            Box("Step", foot + Vec3(0, height / 2, tread * (static_cast<float>(i) - 0.5f)), {width, height, tread});
        }
        const float top = rise * static_cast<float>(count);
        Box("Landing", foot + Vec3(0, top / 2, tread * static_cast<float>(count) + 1.5f), {width, top, 3});
    }

    void Spawn(PlayerTeam team, Vec3 position, float yaw) {
        Place("SpawnPoint", position, Euler(0, yaw, 0)).Add<SpawnPoint>().Team = team;
    }

    /// A bomb site: where the attackers plant, and where the defenders defuse what lies there.
    void Site(const std::string& letter, Vec3 center, Vec3 size) {
        SceneObject& site = _scene.Add("Site" + letter);
        site.SetPosition(center);
        AddBombTaskIcon(site, BombTaskVisibility::Modes::PlantingSite, letter);
        for (const bool planting : {true, false}) {
            SceneObject& zone = site.AddChild(planting ? "PlantingZone" : "DefusingZone");
            zone.Add<BoxCollider>(size, Vec3(0, size.y / 2, 0)).SetTrigger(true);
            if (planting) {
                // An outline on the ground that the attackers see during a battle.
                SceneObject& marker = zone.AddChild("Marker");
                MeshBuilder outline;
                outline.Paint(Color::Hex(0xFF8A00));
                for (const float side : {-1.0f, 1.0f}) {
                    outline.Box({side * size.x / 2, 0.01f, 0}, {0.12f, 0.02f, size.z});
                    outline.Box({0, 0.01f, side * size.z / 2}, {size.x, 0.02f, 0.12f});
                }
                AddMesh(marker, outline.Build(), MakeMaterial({.Unlit = true, .IsDecal = true}));
                marker.SetActive(false);
                zone.Add<PlantingZone>()._zoneVisualization = marker;
            } else {
                zone.Add<DefusingZone>();
            }
        }
    }

private:
    Scene& _scene;
};

void BuildTestShooting(Scene& scene) {
    Builder build(scene);
    build.Box("Floor", {0, -0.5f, 0}, {Width, 1, Width});
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        build.Box("Wall", Euler(0, yaw, 0) * Vec3(0, WallHeight / 2, Width / 2), {Width, WallHeight, 0.4f}, yaw);
    }

    // Stairs: a comfortable flight and a steep one whose risers are just below the step height.
    build.Stairs({-12, 0, -6}, 3, 0.18f, 0.35f, 8);
    build.Stairs({-7, 0, -6}, 2, 0.3f, 0.3f, 5);
    // Slopes: walkable, near the limit, and too steep to stand on.
    build.Ramp({4, 0, -6}, 3, 1.5f, 5);
    build.Ramp({8, 0, -6}, 3, 3, 3.2f);
    build.Ramp({12, 0, -6}, 3, 4, 1.6f);
    // Corners: a right angle, a narrow wedge, and a pillar with crates beside it.
    build.Box("Corner", {-16, 1.5f, 8}, {6, 3, 0.3f});
    build.Box("Corner", {-19, 1.5f, 11}, {0.3f, 3, 6});
    build.Box("Wedge", {-5, 1.5f, 10}, {6, 3, 0.3f}, 15);
    build.Box("Wedge", {-5, 1.5f, 10}, {6, 3, 0.3f}, -15);
    build.Box("Pillar", {6, 2, 9}, {1, 4, 1});
    build.Box("Crate", {7.2f, 0.5f, 9}, {1, 1, 1});
    build.Box("Crate", {8, 0.4f, 10.4f}, {0.8f, 0.8f, 0.8f}, 30);
    // The range: a low wall to shoot over and targets behind it.
    build.Box("Cover", {0, 0.6f, 16}, {10, 1.2f, 0.4f});
    build.Box("Backstop", {0, 2, 21}, {14, 4, 1});

    for (int i = 0; i < 5; ++i) {
        const float x = -8 + 4 * static_cast<float>(i);
        build.Spawn(PlayerTeam::Terrorist, {x, 0, -18}, 0);
        build.Spawn(PlayerTeam::RizuruvTerrorist, {x, 0, 12}, 180);
    }
    build.Site("A", {18, 0, 2}, {6, 3, 6});
    build.Site("B", {-18, 0, -13}, {6, 3, 6});
    // Out of play, far below the range.
    build.Place("HidePoint", {-10, -100, 0}).Add<HidePoint>().Team = PlayerTeam::Terrorist;
    build.Place("HidePoint", {10, -100, 0}).Add<HidePoint>().Team = PlayerTeam::RizuruvTerrorist;
}

} // namespace

void RegisterTestShooting() {
    Scenes::Register(std::string(NetScenes::TestShooting), BuildTestShooting);
}

} // namespace kovar
