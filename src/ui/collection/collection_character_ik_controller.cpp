#include "ui/collection/collection_character_ik_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/console.h"
#include "match/gameplay/view/weapon_view.h"

namespace kovar {

void CollectionCharacterIKController::SetAnimator(Animator& driver) {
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
    handTarget = nullptr;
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
    }
    // The per-weapon grips are not made yet, so no weapon has one and the hand stays free.
    leftHand.PositionWeight = 0;
    leftHand.RotationWeight = 0;
}

} // namespace kovar
