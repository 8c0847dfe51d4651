#pragma once

#include "engine/animation/animator_controller.h"

#include <array>
#include <string_view>

namespace kovar {

/// The clips that a weapon's animation set replaces in the character's controller, in the order of the set's fields.
inline constexpr std::array<std::string_view, 21> CharacterClipNames{
    "Rifle_Idle2Crouch",
    "Rifle_Crouch2Idle",
    "Rifle_CrouchLoop",
    "Rifle_Crouch_WalkFwd",
    "Rifle_Crouch_WalkBwd",
    "Rifle_Crouch_WalkLt",
    "Rifle_Crouch_WalkRt",
    "Rifle_Idle",
    "Rifle_RunFwdLoop",
    "Rifle_RunBwdLoop",
    "Rifle_StrafeRunRightLoop",
    "Rifle_StrafeRun45RightLoop",
    "Rifle_StrafeRun135RightLoop",
    "Rifle_StrafeRunLeftLoop",
    "Rifle_StrafeRun45LeftLoop",
    "Rifle_StrafeRun135LeftLoop",
    "Rifle_ShootLoop_Additive",
    "Rifle_Reload_2",
    "EquipRifle",
    "Rifle_Jump_Platformer_Start",
    "Rifle_Jump_Platformer_Predict_Land",
};

/// Clips of the whole body beyond the sets: kneeling at the bomb, throwing, and falling dead.
inline constexpr std::array<std::string_view, 4> CharacterPoseClipNames{"Plant", "Defuse", "Throw", "Death"};

/// The animation sets that weapons name.
inline constexpr std::array<std::string_view, 3> CharacterAnimationSetNames{"Rifle", "Pistol", "Grenade"};

/// A clip of a set by its base name, made on the first call. Null for a name that is neither a set's nor a pose's.
/// Its targets are the bones of the character's skeleton and "Weapon", the holder of the gun below the chest.
/// Feet raise "OnFootStep" when they land, and a landing "OnJumpLand".
SharedClip CharacterClip(std::string_view set, std::string_view name);

/// The character's state machines, with the rifle's clips: a base layer of standing, running, crouching, jumping
/// and kneeling, an upper-body layer for reloading and equipping, and an additive layer of recoil. Its parameters are
/// the replicated ones ("MoveX", "MoveZ", "Crouch", "Grounded", "Jump", "Planting", "Defusing") and "InputMagnitude",
/// "Fire", "Equipping", "Reloading", "ForceReset".
std::shared_ptr<const AnimatorController> CharacterAnimatorController();

} // namespace kovar
