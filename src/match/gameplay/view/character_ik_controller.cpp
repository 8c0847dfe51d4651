/*
 * Poses a character's hands on its weapon from within the animator's inverse-kinematics pass,
 * which SetAnimator subscribes OnIk to. On each pass the right arm is solved here directly, while
 * the left hand is only described as a goal written through the reference the pass hands in. The
 * left goal comes from the preset found by WeaponDefId, whose local pose is copied onto the
 * weapon's own left-hand point.
 */
#include "match/gameplay/view/character_ik_controller.h"

#include "engine/animation/animator.h"
#include "match/gameplay/view/weapon_view.h"

namespace kovar {
namespace {

/// Where the wrist lies from the middle of the palm, in the space of a hand that holds: the palm is a little below
/// and in front of the wrist.
constexpr Vec3 WristFromPalm{0, 0.06f, -0.015f};

IkGoal Grip(const SceneObject& point, Quat handTurn) {
    // The turn multiplies on the right, so it acts in the point's own space, and the wrist offset
    // then follows the turned hand.
    const Quat rotation = point.Rotation() * handTurn;
    return {.Position = point.Position() + rotation * WristFromPalm,
            .Rotation = rotation,
            .PositionWeight = 1,
            .RotationWeight = 1};
}

} // namespace

bool CharacterIKController::AnimationExeption() const {
    if (!animator) {
        return false;
    }
    for (const std::string& name : exceptParams) {
        if (animator->GetBool(name)) {
            return true;
        }
    }
    return false;
}

void CharacterIKController::SetPresets(std::vector<IKPointPreset> list) {
    presets = std::move(list);
    _presetsDictionary.clear();
    for (const IKPointPreset& preset : presets) {
        _presetsDictionary.insert_or_assign(preset.weaponDefId, preset);
    }
}

const IKPointPreset* CharacterIKController::FindPreset(std::string_view weaponDefId) const {
    const auto found = _presetsDictionary.find(weaponDefId);
    // A preset without its point object counts as none, which lets OnIk dereference it unchecked.
    return found != _presetsDictionary.end() && found->second.LeftHandPointPreset ? &found->second : nullptr;
}

void CharacterIKController::SetAnimator(Animator& driver) {
    // Leaving the old pass first also keeps a repeated call with the same animator from
    // subscribing twice.
    if (animator) {
        animator->IkPass.Unsubscribe(this);
    }
    animator = driver;
    driver.IkPass.Subscribe(this, &CharacterIKController::OnIk);
}

void CharacterIKController::OnDestroy() {
    if (animator) {
        animator->IkPass.Unsubscribe(this);
    }
}

void CharacterIKController::OnIk(IkGoal& leftHand) {
    handTarget = {};
    // This exit leaves the goal as the pass delivered it, whereas the later ones zero its weights.
    if (!enabled || !animator || !animator->IsEnabled()) {
        return;
    }
    if (!View || !View->_pointHandR) {
        leftHand.PositionWeight = leftHand.RotationWeight = 0;
        return;
    }
    // The right hand wraps the grip, fingers forward, with the grip's rake.
    SolveTwoBoneIk(RightArm, Grip(*View->_pointHandR, Euler(15, 0, 0)));
    const IKPointPreset* preset = FindPreset(WeaponDefId);
    if (AnimationExeption() || !View->_pointHandL || !preset) {
        leftHand.PositionWeight = leftHand.RotationWeight = 0;
        return;
    }
    SceneObject& point = *View->_pointHandL;
    // The point has to move before Grip reads its world pose below.
    point.SetLocalPosition(preset->LeftHandPointPreset->LocalPosition());
    point.SetLocalRotation(preset->LeftHandPointPreset->LocalRotation());
    handTarget = View->_pointHandL;
    leftHand = Grip(point, Quat());
}

} // namespace kovar
