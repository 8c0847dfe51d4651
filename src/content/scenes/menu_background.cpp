#include "content/scenes/menu_background.h"

#include "content/maps/map_scene.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "match/net/net_scenes.h"
#include "ui/framework/camera_stack.h"

namespace kovar {
namespace {

constexpr float EyeHeight = 1.7f;
constexpr float EyePitch = 4;
constexpr float FieldOfView = 55;

void BuildBackgroundSceneMenu(Scene& scene) {
    const auto map = std::make_shared<const MapDescription>(MapFormat::Load(std::string(NetScenes::FirstMap)));
    BuildMapPicture(scene, map);

    // From behind the defenders' start, looking where they would go.
    Vec3 eye = map->PlayArea().Center();
    float yaw = 0;
    for (const MapSpawnGroup& group : map->Markers.Spawns) {
        if (group.Team == MapTeam::Defenders && !group.Points.empty()) {
            eye = group.Points.front();
            yaw = group.Yaw;
            break;
        }
    }
    SceneObject& camera = scene.Add("MenuCamera");
    camera.SetPose(Vec3(eye.x, eye.y + EyeHeight, eye.z), Euler(EyePitch, yaw, 0));
    camera.Add<Camera>().FieldOfView = FieldOfView;
    camera.Add<CameraStackNode>();
}

} // namespace

void RegisterMenuBackground() {
    Scenes::Register(std::string(NetScenes::BackgroundSceneMenu), BuildBackgroundSceneMenu);
}

} // namespace kovar
