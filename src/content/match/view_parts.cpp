#include "content/match/view_parts.h"

#include "content/models/character_clips.h"
#include "content/models/character_rig.h"
#include "engine/animation/animator.h"
#include "engine/net/entity.h"
#include "engine/physics/collider.h"
#include "foundation/layers.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/round/trigger_listener.h"
#include "match/gameplay/view/character_animation_set.h"
#include "match/gameplay/view/character_animator_parameter_helper.h"
#include "match/gameplay/view/character_ik_controller.h"
#include "match/gameplay/view/character_skin_customizer.h"
#include "match/gameplay/view/match_sounds.h"
#include "match/gameplay/view/player_camera_controller.h"
#include "match/gameplay/view/player_cameras.h"
#include "match/gameplay/view/player_character.h"
#include "match/gameplay/view/player_character_mode.h"
#include "match/gameplay/view/player_gun_weapon_view.h"
#include "match/gameplay/view/player_laser_aim_effect.h"
#include "match/gameplay/view/player_model_handler.h"
#include "match/gameplay/view/weapon_customizer.h"
#include "match/gameplay/weapons/player_ragdoll_controller.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/user_player_character_skin.h"

namespace kovar {

std::shared_ptr<PlayerAnimationSets> CharacterAnimationSets() {
    static const std::shared_ptr<PlayerAnimationSets> sets = [] {
        auto made = std::make_shared<PlayerAnimationSets>();
        for (const std::string_view name : CharacterAnimationSetNames) {
            AnimationSet& set = made->animationSets.emplace_back();
            set.Name = name;
            for (const AnimationSet::Field& field : AnimationSet::Fields()) {
                set.*field.Clip = CharacterClip(name, field.Name);
            }
        }
        return made;
    }();
    return sets;
}

namespace {

/// The killer is shown from in front, a little to one side or the other, at head height and a few steps away, so
/// that his face and his gun are seen. A view that a wall blocks is not taken while another is clear.
void AddKillerCameras(SceneObject& visual, PlayerCameraData& data) {
    SceneObject& focus = visual.AddChild("KillerCameraFocus");
    focus.SetLocalPosition({0, 1.35f, 0});
    data.killerCameraFoqusPoint = focus;
    // The killer's own capsule and hit boxes stand around the focus point.
    data.killerCameraRaycastMask =
        LayerMask::All().Without(Layers::Player).Without(Layers::Particles).Without(Layers::UI);
    for (const float yaw : {25.f, -25.f, 60.f, -60.f}) {
        SceneObject& point = visual.AddChild("KillerCamera");
        const Vec3 at = Euler(0, yaw, 0) * Vec3(0, 0, 2.4f) + Vec3(0, 1.7f, 0);
        point.SetLocalPosition(at);
        point.SetLocalRotation(LookRotation(glm::normalize(focus.LocalPosition() - at)));
        data.killerCameras.emplace_back(point);
    }
}

} // namespace

void AddViewParts(SceneObject& root, PlayerAccessPoint& access, bool isBot) {
    // The character, on the entity's visual so that it follows the replicated pose, with the slots' models in its
    // weapon holder.
    SceneObject& visual = *root.GetComponent<net::Entity>()->Visual;
    SceneObject& model = visual.AddChild("Character");
    const CharacterRig rig = BuildCharacterRig(model, "ct");
    auto& character = root.Add<PlayerCharacter>();
    character._animator = rig.Animator;
    character._hands = rig.Hands;
    root.Add<PlayerCharacterSkin>()._customizer = model.GetComponent<CharacterSkinCustomizer>();
    character._playerWeaponKit = access.PlayerWeaponKit;
    for (const char* slot : {"PrimaryWeapon", "SecondaryWeapon"}) {
        const Handle<SceneObject> holder = root.FindChild(slot);
        const auto gun = holder ? holder->GetComponent<PlayerGunWeaponView>() : nullptr;
        if (gun && gun->_customizer) {
            gun->_customizer->_container = rig.Weapon;
        }
    }
    if (!isBot) {
        root.Add<PlayerCharacterMode>();
        auto& userSkin = root.Add<UserPlayerCharacterSkin>();
        userSkin._playerEntity = access.PlayerEntity;
        userSkin._playerCharacter = character;
        userSkin._sceneSignalBus = access.SceneSignalBus;
    }
    // Its line comes only with scene data that supplies one.
    auto& laser = root.Add<PlayerLaserAimEffect>();
    laser._playerWeaponKit = access.PlayerWeaponKit;
    auto& sets = root.Add<CharacterAnimationSet>();
    sets._playerCharacter = character;
    sets._playerWeaponKit = access.PlayerWeaponKit;
    sets._playerAnimationSets = CharacterAnimationSets();
    auto& parameters = root.Add<CharacterAnimatorParameterHelper>();
    parameters._playerCharacter = character;
    parameters._playerWeaponKit = access.PlayerWeaponKit;
    // Where others hear his steps: the bots listen through it.
    SceneObject& steps = root.AddChild("Footsteps");
    steps.SetLayer(Layers::Sounds);
    auto& zone = steps.Add<SphereCollider>(8.f);
    zone.SetTrigger(true);
    auto& dispatcher = steps.Add<TriggerDispatcher>();
    dispatcher._owner = root;
    dispatcher._subtag = SubTag::Footsteps;
    auto& footsteps = root.Add<PlayerFootstepsController>();
    footsteps._playerEntity = access.PlayerEntity;
    footsteps._collider = zone;
    steps.SetActive(false);

    // The corpse falls as a ragdoll, pushed by the last hit.
    access.PlayerModelHandler = model.GetComponent<PlayerModelHandler>();
    if (const Handle<PlayerRagdollController> ragdoll = root.GetComponent<PlayerRagdollController>()) {
        ragdoll->_modelHandler = access.PlayerModelHandler;
        ragdoll->_playerHitMemory = access.PlayerHitMemory;
    }

    auto& data = root.Add<PlayerCameraData>();
    data._playerWeaponKit = access.PlayerWeaponKit;
    data._headMesh = model.FindChild("head");
    data._torsoMesh = model.FindChild("torso");
    data._legMesh = model.FindChild("legs");
    data._bombMesh = visual.FindChild("Backpack");
    data._headBone = rig.HeadBone;
    AddKillerCameras(visual, data);
    access.PlayerCameraData = data;
    // A hosted bot is controlled where it is hosted, and must not take that peer's view.
    if (isBot) {
        return;
    }
    auto& cameras = root.Add<PlayerCameraController>();
    cameras._cameraTemplate = PlayerCameraController::BuildCameraTemplate;
    cameras._playerCameraData = data;
    access.PlayerCameraController = cameras;
}

} // namespace kovar
