/*
 * Copies the player's movement and the state of his active weapon into animator parameters, and
 * reacts to round phases. Start looks the parameter indices up by name once, and Update and
 * OnModeChanged use those stored indices. The phase subscription lasts from Wake to OnDestroy and
 * is skipped when the container yields no controller.
 */
#include "match/gameplay/view/character_animator_parameter_helper.h"

#include "engine/animation/animator.h"
#include "foundation/injection/container.h"
#include "foundation/scene_helpers/animator_extensions.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/view/player_character.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"

#include <cmath>

namespace kovar {

void CharacterAnimatorParameterHelper::Wake() {
    _gameModeBombDefuseController = ContainerHolder::Container().Resolve<GameModeBombDefuseController>();
    if (_gameModeBombDefuseController) {
        _gameModeBombDefuseController->OnModeChanged.Subscribe(this, &CharacterAnimatorParameterHelper::OnModeChanged);
    }
}

void CharacterAnimatorParameterHelper::OnDestroy() {
    // The handle is tested again because the controller may be gone before this component.
    if (_gameModeBombDefuseController) {
        _gameModeBombDefuseController->OnModeChanged.Unsubscribe(this);
    }
}

void CharacterAnimatorParameterHelper::Start() {
    const Animator* animator = _playerCharacter ? _playerCharacter->_animator.Get() : nullptr;
    if (!animator) {
        return;
    }
    _inputMagnitudeIndex = AnimatorExtensions::GetAnimatorParameterIndex(*animator, "InputMagnitude");
    _equippingIndex = AnimatorExtensions::GetAnimatorParameterIndex(*animator, "Equipping");
    _fireIndex = AnimatorExtensions::GetAnimatorParameterIndex(*animator, "Fire");
    _reloadingIndex = AnimatorExtensions::GetAnimatorParameterIndex(*animator, "Reloading");
    _forceResetIndex = AnimatorExtensions::GetAnimatorParameterIndex(*animator, "ForceReset");
}

void CharacterAnimatorParameterHelper::Update() {
    Animator* animator = _playerCharacter ? _playerCharacter->_animator.Get() : nullptr;
    if (!animator) {
        return;
    }
    const ITutorialPlayerState& state = _playerCharacter->State();
    // The larger axis, not the length of the vector: -0.5 and 0.25 give 0.5, and a full diagonal
    // of 1 and 1 gives 1 instead of about 1.41.
    animator->SetFloat(_inputMagnitudeIndex, std::max(std::abs(state.MoveX.Get()), std::abs(state.MoveZ.Get())));
    PlayerWeaponSlot* active = _playerWeaponKit ? _playerWeaponKit->activeWeapon() : nullptr;
    // Without a weapon the flags below are not written; the movement above has been set already.
    if (!active || active->isEmpty()) {
        return;
    }
    // Read once, so that equipping and reloading are judged at the same moment.
    const int frame = active->Now();
    animator->SetBool(_fireIndex, active->BurstInProgress);
    animator->SetBool(_equippingIndex, active->EquippingInProgress(frame));
    animator->SetBool(_reloadingIndex, active->ReloadingInProgress(frame));
}

void CharacterAnimatorParameterHelper::OnModeChanged(RoundMode mode) {
    Animator* animator = _playerCharacter ? _playerCharacter->_animator.Get() : nullptr;
    if (!animator || mode == RoundMode::BuyWeapons) {
        return;
    }
    if (mode == RoundMode::Results) {
        animator->SetEnabled(false);
    } else {
        animator->SetTrigger(_forceResetIndex);
    }
}

} // namespace kovar
