/*
 * Each frame the active slot and the animator decide whether the replicator follows the arm or the
 * holster holder. Start looks up the animator parameters once and Update reads them from then on.
 * While there is no active weapon or no replicator, the model stays where it was last put.
 */
#include "match/gameplay/weapons/player_weapon_holder_switcher.h"

#include "engine/animation/animator.h"
#include "foundation/scene_helpers/animator_extensions.h"
#include "foundation/toolkit/transform_replicator.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "sharedlogic/definitions/weapon_def.h"

namespace kovar {

void PlayerWeaponHolderSwitcher::Start() {
    if (_animator) {
        _equippingIndex = AnimatorExtensions::GetAnimatorParameterIndex(*_animator, "Equipping");
        _defusingIndex = AnimatorExtensions::GetAnimatorParameterIndex(*_animator, "Defusing");
        _plantingIndex = AnimatorExtensions::GetAnimatorParameterIndex(*_animator, "Planting");
    }
}

Handle<SceneObject> PlayerWeaponHolderSwitcher::CurrentHolder() const {
    return _replicator ? _replicator->Source() : nullptr;
}

void PlayerWeaponHolderSwitcher::Update() {
    PlayerWeaponSlot* active = _playerWeaponKit ? _playerWeaponKit->activeWeapon() : nullptr;
    const WeaponDef* weapon = active ? active->WeaponDef() : nullptr;
    if (!weapon || !_replicator) {
        return;
    }
    // Index 0 counts as a parameter that was not found, so such a flag reads as false, as does any
    // flag without an animator.
    const auto flag = [this](int index) { return _animator && index != 0 && _animator->GetBool(index); };
    Handle<SceneObject> holder = _holsterHolder;
    if (_weaponType == weapon->WeaponType) {
        if (active->EquippingInProgress(active->Now())) {
            // The Equipping flag has to be set too, or the time of some other state on layer 1
            // would count. By default 0.26 still means holster and 0.27 means arm.
            const bool reached =
                _animator && flag(_equippingIndex) && _animator->CurrentState(1).NormalizedTime >= _equipTimestamp;
            holder = reached ? _armHolder : _holsterHolder;
        } else {
            holder = flag(_defusingIndex) || flag(_plantingIndex) ? _holsterHolder : _armHolder;
        }
    }
    if (holder != _replicator->Source()) {
        _replicator->SetSource(holder);
    }
}

} // namespace kovar
