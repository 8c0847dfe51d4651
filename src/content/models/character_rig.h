#pragma once

#include "engine/scene/scene_object.h"

#include <string_view>
#include <vector>

namespace kovar {

class Animator;
class CharacterIKController;
struct IKPointPreset;

struct CharacterRig {
    Handle<Animator> Animator;
    Handle<CharacterIKController> Hands;
    /// Where a weapon model goes: its grip at this object's origin, its muzzle along its Z.
    Handle<SceneObject> Weapon;
    /// The holder is in the right hand, which the animation moves, and the hands are free.
    bool InHand = false;
    Handle<SceneObject> HeadBone;
};

/// A character dressed in a team's outfit, animated by the character's controller, with its hands on whatever gun is
/// put into the rig's holder. `set` is the animation set whose hold the holder takes.
CharacterRig BuildCharacterRig(SceneObject& root, std::string_view teamTag, std::string_view outfit = {},
                               std::string_view set = "Rifle");

/// The left hand's presets of every gun, as children of a "LeftHandPresets" object under `holder`; a character's hands
/// and a preview that holds a gun use them.
std::vector<IKPointPreset> AddLeftHandPresets(SceneObject& holder);

/// Puts a weapon model (from its resource path) into the holder and the hands, in place of the one there.
void HoldWeapon(const CharacterRig& rig, std::string_view modelPath);

} // namespace kovar
