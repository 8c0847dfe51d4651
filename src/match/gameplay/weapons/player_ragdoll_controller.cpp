/*
 * Switches a player between a standing body and a fallen one as the Dead state changes. Attached
 * and its callback both go through SetRagdollEnabled, which acts only on a change.
 */
#include "match/gameplay/weapons/player_ragdoll_controller.h"

#include "engine/core/console.h"
#include "engine/net/hitbox.h"
#include "engine/physics/collider.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/view/player_model_handler.h"
#include "match/gameplay/weapons/player_hit_memory.h"

namespace kovar {

void PlayerRagdollController::Wake() {
    _characterController = Object().Root().GetComponent<CapsuleCollider>();
}

void PlayerRagdollController::Attached() {
    State().AddCallback("Dead", this, [this] { SetRagdollEnabled(State().Dead); });
    // The player may already be dead when he attaches, so the current value is applied without
    // waiting for a change.
    SetRagdollEnabled(State().Dead);
}

void PlayerRagdollController::SetRagdollEnabled(bool enabled) {
    // The flag starts false, so attaching a living player leaves the colliders as they were set
    // up.
    if (enabled == _ragdollEnabled) {
        return;
    }
    _ragdollEnabled = enabled;
    if (_additionalPlayerCollider) {
        _additionalPlayerCollider->SetEnabled(!enabled);
    }
    if (netHitboxBody) {
        netHitboxBody->SetEnabled(!enabled);
    }
    if (_characterController) {
        _characterController->SetEnabled(!enabled);
    } else {
        Console::Warning("No Character Controller found");
    }
    if (_playerHitbox) {
        _playerHitbox->SetActive(!enabled);
    }
    // A dedicated server shows nobody a body, so its dead need not fall.
    if (_modelHandler && !NetHeadlessUtils::IsDedicatedServer()) {
        // The hit is passed only for the fall; getting up passes null.
        _modelHandler->EnableRagdoll(enabled, enabled && _playerHitMemory ? &_playerHitMemory->Hit : nullptr);
    }
}

} // namespace kovar
