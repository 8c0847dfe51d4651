#include "content/match/view_parts.h"

#include "content/models/character_clips.h"
#include "content/models/character_rig.h"
#include "engine/animation/animator.h"
#include "engine/net/entity.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/view/character_animation_set.h"
#include "match/gameplay/view/character_animator_parameter_helper.h"
#include "match/gameplay/view/character_ik_controller.h"
#include "match/gameplay/view/character_skin_customizer.h"
#include "match/gameplay/view/player_camera_controller.h"
#include "match/gameplay/view/player_cameras.h"
#include "match/gameplay/view/player_character.h"
#include "match/gameplay/view/player_gun_weapon_view.h"
#include "match/gameplay/view/player_model_handler.h"
#include "match/gameplay/view/weapon_customizer.h"
#include "match/gameplay/weapons/player_ragdoll_controller.h"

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

void AddViewParts(SceneObject& root, PlayerAccessPoint& access, bool isBot) {
    // The character, on the entity's visual so that it follows the replicated pose, with the slots' models in its
    // weapon holder.
    SceneObject& visual = *root.GetComponent<net::Entity>()->Visual;
    SceneObject& model = visual.AddChild("Character");
    const CharacterRig rig = BuildCharacterRig(model, "ct");
    auto& character = root.Add<PlayerCharacter>();
    character._animator = rig.Animator;
    character._skin = model.GetComponent<CharacterSkinCustomizer>();
    character._hands = rig.Hands;
    character._playerWeaponKit = access.PlayerWeaponKit;
    for (const char* slot : {"PrimaryWeapon", "SecondaryWeapon"}) {
        const Handle<SceneObject> holder = root.FindChild(slot);
        const auto gun = holder ? holder->GetComponent<PlayerGunWeaponView>() : nullptr;
        if (gun && gun->_customizer) {
            gun->_customizer->_container = rig.Weapon;
            character._gunViews.push_back(gun);
        }
    }
    auto& sets = root.Add<CharacterAnimationSet>();
    sets._playerCharacter = character;
    sets._playerWeaponKit = access.PlayerWeaponKit;
    sets._playerAnimationSets = CharacterAnimationSets();
    auto& parameters = root.Add<CharacterAnimatorParameterHelper>();
    parameters._playerCharacter = character;
    parameters._playerWeaponKit = access.PlayerWeaponKit;
    // The corpse falls as a ragdoll, pushed by the last hit.
    access.PlayerModelHandler = model.GetComponent<PlayerModelHandler>();
    if (const Handle<PlayerRagdollController> ragdoll = root.GetComponent<PlayerRagdollController>()) {
        ragdoll->_modelHandler = access.PlayerModelHandler;
        ragdoll->_playerHitMemory = access.PlayerHitMemory;
    }

    auto& data = root.Add<PlayerCameraData>();
    data._playerWeaponKit = access.PlayerWeaponKit;
    access.PlayerCameraData = data;
    // A hosted bot is controlled where it is hosted, and must not take that peer's view.
    if (isBot) {
        return;
    }
    auto& cameras = root.Add<PlayerCameraController>();
    cameras._cameraTemplate = PlayerCameraController::BuildCameraTemplate;
    cameras._playerCameraData = data;
}

} // namespace kovar
