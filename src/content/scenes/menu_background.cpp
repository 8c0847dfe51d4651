#include "content/scenes/menu_background.h"

#include "content/maps/map_scene.h"
#include "content/models/character_rig.h"
#include "engine/animation/animator.h"
#include "engine/animation/timeline.h"
#include "engine/animation/transform_tweens.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/scene/scenes.h"
#include "match/gameplay/view/character_skin_customizer.h"
#include "match/gameplay/view/weapon_customizer.h"
#include "match/net/net_scenes.h"
#include "ui/collection/collection_scene_views.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/main_menu_state.h"
#include "ui/menu_scene/dof_animation.h"
#include "ui/menu_scene/timeline_animation_switcher.h"
#include "ui/menu_scene/timeline_user_controller.h"
#include "ui/menu_scene/user_swipe_controller.h"

namespace kovar {
namespace {

constexpr float EyeHeight = 1.7f;
constexpr float EyePitch = 4;
constexpr float FieldOfView = 55;

// Where things stand, in the space of the defenders' start, looking where they would go. Only one stand shows at a
// time, so all stand on the same open spot, a little right of the middle, clear of the screens' panels. The camera
// only moves, so each stand lies straight ahead of its camera points.
constexpr Vec3 CharacterStand{0.6f, 0, 3.2f};
constexpr Vec3 WeaponStand{0.5f, 1.45f, 3.0f};
/// A camera point that far from the weapon stand, moved left with the distance so that the weapon keeps its place on
/// the screen, right of the collections' list.
Vec3 WeaponEye(float distance) {
    return WeaponStand - Vec3(0.28f * distance, 0, distance);
}

/// Is on in those states of the menu, and off in the others.
MainMenuStateView& ShowIn(SceneObject& object, std::vector<MainMenuState> states) {
    auto& view = object.Add<MainMenuStateView>();
    view.ActiveOnStates = std::move(states);
    view.OnValueChanged.Subscribe(&view, [&object](bool on) { object.SetActive(on); });
    object.SetActive(false);
    return view;
}

SceneObject& AddPoint(SceneObject& parent, std::string name, Vec3 at) {
    SceneObject& point = parent.AddChild(std::move(name));
    point.SetLocalPosition(at);
    return point;
}

/// A character of the team in the player's clothes, holding the team's rifle in its equipped skin.
CharacterRig AddCharacter(SceneObject& parent, std::string name, const char* team, const char* rifle, Vec3 at,
                          float yaw) {
    SceneObject& root = parent.AddChild(std::move(name));
    root.SetLocalPosition(at);
    root.SetLocalRotation(Euler(0, yaw, 0));
    const CharacterRig rig = BuildCharacterRig(root, team);
    auto& gun = rig.Weapon->Add<WeaponCustomizer>();
    gun._container = rig.Weapon;
    root.Add<OwnWeaponSkin>().placeholders = {{.weaponDefId = rifle, .customizer = gun, .hands = rig.Hands}};
    return rig;
}

void AddCharacterStand(SceneObject& studio, SceneObject& camera, const char* team, const char* rifle,
                       MainMenuState state) {
    SceneObject& stand = studio.AddChild(std::string("Stand_") + team);
    ShowIn(stand, {state});
    const CharacterRig rig = AddCharacter(stand, "Character", team, rifle, CharacterStand, 210);
    auto& preview = rig.Animator->Object().Add<SkinCollectionItemPreviewer>();
    preview._customizer = rig.Animator->Object().GetComponent<CharacterSkinCustomizer>();
    preview._teamTag = team;
    auto& view = stand.Add<SkinCollectionSceneView>();
    view._camera = camera;
    const Vec3 at = CharacterStand;
    view._defaultPoint = AddPoint(studio, std::string("Default_") + team, {at.x - 0.45f, 1.25f, at.z - 2.7f});
    view._headPoint = AddPoint(studio, std::string("Head_") + team, {at.x - 0.25f, 1.62f, at.z - 1.0f});
    view._torsoPoint = AddPoint(studio, std::string("Torso_") + team, {at.x - 0.3f, 1.25f, at.z - 1.5f});
    view._legsPoint = AddPoint(studio, std::string("Legs_") + team, {at.x - 0.3f, 0.6f, at.z - 1.5f});
}

void AddWeaponStand(SceneObject& studio, SceneObject& camera) {
    SceneObject& stand = studio.AddChild("Stand_weapon");
    ShowIn(stand, {MainMenuState::WeaponCollection});
    SceneObject& turn = stand.AddChild("Turntable");
    turn.SetLocalPosition(WeaponStand);
    // The muzzle to the right: the weapon's side faces the camera.
    turn.SetLocalRotation(Euler(0, 90, 0));
    SceneObject& holder = turn.AddChild("Weapon");
    holder.Add<WeaponCollectionItemPreviewer>()._container = holder;
    auto& view = stand.Add<WeaponCollectionSceneView>();
    view._camera = camera;
    view._defaultPoint = AddPoint(studio, "Default_weapon", WeaponEye(1.6f));
    view._smallPoint = AddPoint(studio, "Small_weapon", WeaponEye(0.9f));
    view._mediumPoint = AddPoint(studio, "Medium_weapon", WeaponEye(1.3f));
    view._largePoint = AddPoint(studio, "Large_weapon", WeaponEye(1.9f));
}

inline constexpr AnimatedNumber FocusDistance{
    [](SceneObject& object) { return object.GetComponent<DofAnimation>()->_focusDist; },
    [](SceneObject& object, float value) { object.GetComponent<DofAnimation>()->_focusDist = value; }};
inline constexpr AnimatedNumber Aperture{
    [](SceneObject& object) { return object.GetComponent<DofAnimation>()->_aperture; },
    [](SceneObject& object, float value) { object.GetComponent<DofAnimation>()->_aperture = value; }};

struct Shot {
    float Time;
    Vec3 Position;
    float Yaw;
    float Focus;
};

struct Jump {
    float Time;
    bool Forward;
    bool Backward;
};

/// A slow camera move over the lineup, with the focus following it, and the points to which a swipe jumps.
std::shared_ptr<Timeline> Cinematic(std::string name, float length, std::initializer_list<Shot> shots,
                                    std::initializer_list<Jump> jumps) {
    auto motion = std::make_shared<AnimationClip>(std::move(name), length);
    for (const Shot& shot : shots) {
        motion->KeyPosition("MenuCamera", shot.Time, shot.Position, Ease::InOutSine);
        motion->KeyRotation("MenuCamera", shot.Time, Euler(EyePitch, shot.Yaw, 0), Ease::InOutSine);
        motion->KeyNumber("", FocusDistance, shot.Time, shot.Focus, Ease::InOutSine);
        motion->KeyNumber("", Aperture, shot.Time, 9, Ease::InOutSine);
    }
    auto track = std::make_shared<JumpTrack>();
    for (const Jump& jump : jumps) {
        auto marker = std::make_shared<JumpMarker>();
        marker->Time = jump.Time;
        marker->allowForwardJump = jump.Forward;
        marker->allowBackwardJump = jump.Backward;
        track->Markers.push_back(std::move(marker));
    }
    auto timeline = std::make_shared<Timeline>();
    timeline->Motion = std::move(motion);
    timeline->RootTracks = {std::move(track)};
    return timeline;
}

/// The menu's cinematics play on the rig that carries the camera, while the lineup shows; a swipe jumps between their
/// marks.
void AddCinematics(SceneObject& rig, SceneObject& camera, SceneObject& lineup) {
    camera.Add<DepthOfField>();
    auto& focus = rig.Add<DofAnimation>();
    focus.volume = camera;
    auto& swipes = rig.Add<UserSwipeController>();
    auto& jumps = rig.Add<TimelineUserController>();
    jumps.controller = swipes;
    auto& switcher = rig.Add<TimelineAnimationSwitcher>();
    switcher.userController = jumps;
    const std::array timelines{
        Cinematic("Approach", 18,
                  {{0, {0.5f, 1.45f, -0.7f}, -6, 4.4f}, {9, {0, 1.5f, 0}, 0, 3.6f}, {18, {-0.4f, 1.6f, 0.4f}, 5, 3.2f}},
                  {{0, true, false}, {9, true, true}, {17.9f, false, true}}),
        Cinematic("Sweep", 18,
                  {{0, {-0.7f, 1.3f, 0.3f}, 7, 3.4f},
                   {9, {0.1f, 1.45f, -0.2f}, 0, 3.6f},
                   {18, {0.7f, 1.65f, 0.2f}, -7, 3.3f}},
                  {{0, true, false}, {9, true, true}, {17.9f, false, true}}),
    };
    for (size_t i = 0; i < timelines.size(); ++i) {
        auto& player = rig.Add<TimelinePlayer>();
        player.Asset = timelines[i];
        player.Clip = timelines[i]->Motion;
        player.PlayAutomatically = false;
        switcher.scenes.push_back({.director = player, .sceneRoot = rig.AddChild("Cinematic_" + std::to_string(i))});
    }
    // Away from the lineup the stands move the camera, and the cinematic waits where it was.
    lineup.GetComponent<MainMenuStateView>()->OnValueChanged.Subscribe(&rig, [&switcher, &camera](bool on) {
        // The stands are near, and sharp.
        camera.GetComponent<DepthOfField>()->SetEnabled(on);
        if (!switcher.currentScene || !switcher.currentScene->director) {
            return;
        }
        TimelinePlayer& player = *switcher.currentScene->director;
        if (!on && player.IsPlaying()) {
            switcher.pausedAt = player.Time();
            player.SetEnabled(false);
        } else if (on && !player.IsEnabled()) {
            player.SetEnabled(true);
            player.Play();
            player.SetTime(switcher.pausedAt);
        }
    });
}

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
    SceneObject& studio = scene.Add("MenuStudio");
    studio.SetPose(eye, Euler(0, yaw, 0));
    SceneObject& rig = studio.AddChild("CameraRig");
    SceneObject& camera = rig.AddChild("MenuCamera");
    camera.SetLocalPosition({0, EyeHeight, 0});
    camera.SetLocalRotation(Euler(EyePitch, 0, 0));
    camera.Add<Camera>().FieldOfView = FieldOfView;
    // On the stack, or else a menu built after start-up (back from a match) would switch its only camera off. The
    // first menu starts before start-up is complete, and its camera simply stays on.
    camera.Add<CameraStackNode>().ActivateOnStart = true;

    // The menu itself: both teams side by side.
    SceneObject& lineup = studio.AddChild("Lineup");
    ShowIn(lineup, {MainMenuState::MainBackground, MainMenuState::None});
    for (const auto& [team, rifle, at, turn] : {std::tuple{"t", "weapon_sorrel", Vec3(-0.7f, 0, 3.6f), 200.0f},
                                                std::tuple{"ct", "weapon_dunlin", Vec3(0.7f, 0, 3.3f), 160.0f}}) {
        const CharacterRig rig = AddCharacter(lineup, std::string("Lineup_") + team, team, rifle, at, turn);
        auto& own = rig.Animator->Object().Add<OwnCharacterSkin>();
        own._customizer = rig.Animator->Object().GetComponent<CharacterSkinCustomizer>();
        own._teamTag = team;
    }
    AddCharacterStand(studio, camera, "t", "weapon_sorrel", MainMenuState::RedCollectionCharacter);
    AddCharacterStand(studio, camera, "ct", "weapon_dunlin", MainMenuState::BlueCollectionCharacter);
    AddWeaponStand(studio, camera);
    AddCinematics(rig, camera, lineup);
}

} // namespace

void RegisterMenuBackground() {
    Scenes::Register(std::string(NetScenes::BackgroundSceneMenu), BuildBackgroundSceneMenu);
}

} // namespace kovar
