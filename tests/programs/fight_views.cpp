// Stages a firefight on a map and takes pictures through the player's shoulder camera: the shoulder view, the camera
// pulled in at a wall, the scope, tracers and impacts, an explosion and a fallen body.
//
//     fight_views MAP FOLDER

#include "content/maps/map_scene.h"
#include "content/models/character_models.h"
#include "content/models/character_rig.h"
#include "content/models/weapon_models.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "foundation/collections/single_object.h"
#include "foundation/injection/container.h"
#include "match/bots/map_info.h"
#include "match/gameplay/view/player_cameras.h"
#include "match/gameplay/view/player_model_handler.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/view/weapon_view.h"
#include "match/gameplay/weapons/player_hit_memory.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/shipped_definitions.h"
#include "support/windowed_engine.h"
#include "ui/match/hud_data.h"

#include <cstdio>

using namespace kovar;

// The run is one straight script: templates are registered, the map is loaded, and an armed player
// and enemy are placed from its first spawn group. A camera controller on an object of its own
// then shows the scene from behind the player. The engine runs for a set time before each capture,
// so that the last change has shown its effect. The scene carries over from picture to picture, so
// the order of the steps matters.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("fight_views MAP FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    WindowedEngine engine;
    RegisterShippedDefinitions();
    RegisterMapScenes();
    RegisterCharacterModels();
    RegisterWeaponModels();
    ShotEffects::RegisterTemplates();
    Scenes::Load(argv[1]);
    engine.RunSeconds(1);
    const MapDescription& map = *MapInfo::Current()->Description;
    Screen::SetQualityLevel(1);
    // Off, so that the pictures come from the camera added to Eye below.
    Scenes::FindObject("OverviewCamera")->GetComponent<Camera>()->SetEnabled(false);

    // The attackers' first spawn point holds the player; the enemy stands a few metres ahead of him.
    const MapSpawnGroup& spawns = map.Markers.Spawns.front();
    const Vec3 at = spawns.Points.front();
    const Quat facing = Euler(0, spawns.Yaw, 0);
    SceneObject& player = Scenes::Active().Add("Player");
    player.SetPose(at, facing);
    const CharacterRig self = BuildCharacterRig(player, "t");
    HoldWeapon(self, "Items/Weapons/weapon_clinker_tiger");
    SceneObject& enemy = Scenes::Active().Add("Enemy");
    // Nine metres ahead and 0.6 to the side in the spawn's own directions; the extra half turn
    // makes him face the player.
    enemy.SetPose(at + facing * Vec3(0.6f, 0, 9), facing * Euler(0, 180, 0));
    const CharacterRig other = BuildCharacterRig(enemy, "ct");
    HoldWeapon(other, "Items/Weapons/weapon_sorrel_standard");
    other.Animator->SetFloat("MoveX", 1);

    ContainerHolder::Container().RegisterSingleton<HUDData>();
    ContainerHolder::Container().RegisterSingleton<SingleObjectStack<DynamicLight>>();
    // As a singleton this is the same object that the camera data reads, so IsSniping set through
    // it below brings in the scope.
    const auto hud = ContainerHolder::Container().Resolve<HUDData>();
    SceneObject& eye = Scenes::Active().Add("Eye");
    auto& camera = eye.Add<Camera>();
    auto& data = player.Add<PlayerCameraData>();
    auto& controller = eye.Add<CameraController>();
    controller.cameraData = data;
    controller.targetTransform = eye;
    controller.camera = camera;
    engine.RunSeconds(1.5);
    Screen::Capture().SavePng(folder / "shoulder.png");

    // Shots at the enemy and past him.
    const Handle<WeaponView> gun = self.Weapon->GetComponentInChildren<WeaponView>();
    // Read once, so all four tracers leave from one point even though the engine runs between the
    // shots.
    const Vec3 muzzle = gun->pointMuzzle()->Position();
    for (int shot = 0; shot < 4; ++shot) {
        // Over the four shots the aim moves along the world's x by -0.4, 0, 0.4 and 0.8 m from the
        // enemy, 1.2 m above his position.
        const Vec3 aim = enemy.Position() + Vec3(0.4f * static_cast<float>(shot - 1), 1.2f, 0);
        const Vec3 towards = glm::normalize(aim - muzzle);
        const auto hit = Physics::Raycast({muzzle, towards}, 60);
        // A ray that meets nothing within 60 m ends there, and the impact is spawned at that end
        // all the same, turned back towards the muzzle.
        const Vec3 end = hit ? hit->Point : muzzle + towards * 60.f;
        ShotEffects::SpawnTracer(gun->trailTemplate(), muzzle, end);
        ShotEffects::Spawn(gun->impactTemplate(), end, LookRotation(-towards));
        ShotEffects::PlayWithChildren(*gun->MuzzleParticleSystem);
        engine.RunSeconds(0.03);
    }
    Screen::Capture().SavePng(folder / "tracers.png");

    // The camera data takes the scope from the local player's HUD data.
    hud->IsSniping = true;
    engine.RunSeconds(0.5);
    Screen::Capture().SavePng(folder / "scope.png");
    // Cleared here, or the scope would stay on in the pictures that follow.
    hud->IsSniping = false;

    ShotEffects::Spawn(ShotEffects::Explosion, enemy.Position() + facing * Vec3(2, 0.3f, 3));
    engine.RunSeconds(0.25);
    Screen::Capture().SavePng(folder / "explosion.png");

    // The hit holds only a pointer to this, and a static outlives whatever may keep the hit.
    static const WeaponDef weapon;
    const PlayerHit hit{
        .Direction = facing * Vec3(0, 0, 1), .Position = enemy.Position() + Vec3(0, 1.3f, 0), .WeaponDef = &weapon};
    enemy.GetComponent<PlayerModelHandler>()->EnableRagdoll(hit);
    engine.RunSeconds(2.5);
    Screen::Capture().SavePng(folder / "ragdoll.png");

    // Backed up to a wall: the camera comes in over the shoulder.
    const auto behind = Physics::Raycast({at + Vec3(0, 1.7f, 0), facing * Vec3(0, 0, -1)}, 30);
    if (behind) {
        // One metre out from the wall, and down again by the ray's 1.7 m: a wall 5 m behind the
        // spawn point puts the player 4 m behind it. Without a hit there is no wall.png.
        player.SetPosition(behind->Point + facing * Vec3(0, 0, 1.0f) - Vec3(0, 1.7f, 0));
        engine.RunSeconds(0.5);
        Screen::Capture().SavePng(folder / "wall.png");
    }
}
