/*
 * Drives the left hand from inside the animator's own pass: each IkPass call looks up the grip for
 * `weaponId`, moves the weapon's hand point onto it and gives that point's pose to the goal.
 * Listen records the subscribed animator in `_listened`, so enabling, disabling and swapping
 * animators leave at most one subscription.
 */
#include "ui/collection/collection_character_ik_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/console.h"
#include "match/gameplay/view/weapon_view.h"

namespace kovar {

void CollectionCharacterIKController::SetAnimator(Animator& driver) {
    // A disabled component only stores the new animator; OnEnable subscribes to it later.
    Listen(false);
    animator = driver;
    if (IsActiveAndEnabled()) {
        Listen(true);
    }
}

void CollectionCharacterIKController::OnEnable() {
    Listen(true);
}

void CollectionCharacterIKController::OnDisable() {
    Listen(false);
}

void CollectionCharacterIKController::Listen(bool on) {
    // Goes through `_listened` because the public `animator` may have been reassigned since the
    // subscription was made.
    if (_listened) {
        _listened->IkPass.Unsubscribe(this);
        _listened = nullptr;
    }
    if (on && animator) {
        _listened = animator;
        animator->IkPass.Subscribe(this, &CollectionCharacterIKController::OnIk);
    }
}

void CollectionCharacterIKController::OnIk(IkGoal& leftHand) {
    if (!animator) {
        return;
    }
    const bool disabled = !animator->IsEnabled();
    if (disabled || !weaponView || weaponId.empty()) {
        if (disabled) {
            Console::Warning("animator IS DISABLED");
        }
        if (!weaponView) {
            Console::Warning("weaponView IS NULL");
        }
        if (weaponId.empty()) {
            Console::Warning("weaponId IS NULL OR EMPTY");
        }
        leftHand.PositionWeight = 0;
        leftHand.RotationWeight = 0;
        return;
    }
    // Cleared on each pass, so a weapon without a matching preset can't inherit the previous
    // weapon's target.
    handTarget = nullptr;
    const auto preset = std::ranges::find(presets, weaponId, &IKPointPreset::weaponDefId);
    if (preset != presets.end() && preset->LeftHandPointPreset && weaponView->_pointHandL) {
        SceneObject& point = *weaponView->_pointHandL;
        point.SetLocalPosition(preset->LeftHandPointPreset->LocalPosition());
        point.SetLocalRotation(preset->LeftHandPointPreset->LocalRotation());
        handTarget = weaponView->_pointHandL;
    }
    if (!handTarget) {
        leftHand.PositionWeight = 0;
        leftHand.RotationWeight = 0;
        return;
    }
    // Read after the point has taken the preset's local pose, so the goal includes the weapon's
    // current placement.
    leftHand = {.Position = handTarget->Position(),
                .Rotation = handTarget->Rotation(),
                .PositionWeight = 1,
                .RotationWeight = 1};
}

} // namespace kovar
