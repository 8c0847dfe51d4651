/*
 * Swaps the clips of a character's animator to suit the weapon in hand. Wake lists the animator's
 * base clips as pairs without a replacement and subscribes to the weapon kit; a weapon event then
 * looks up the set that the weapon names, writes its clips into the pairs by clip name and hands
 * the pairs to the animator. The pairs must be filled before the first set is applied, since Set
 * changes existing pairs and adds none.
 */
#include "match/gameplay/view/character_animation_set.h"

#include "engine/animation/animator.h"
#include "match/gameplay/view/player_character.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "sharedlogic/definitions/weapon_def.h"

namespace kovar {

const std::vector<AnimationSet::Field>& AnimationSet::Fields() {
// Name and member pointer come from one token, so the text that is matched against clip names
// cannot drift from the field it reads.
#define KOVAR_CLIP_FIELD(name)                                                                                         \
    Field {                                                                                                            \
        #name, &AnimationSet::name                                                                                     \
    }
    static const std::vector<Field> fields{
        KOVAR_CLIP_FIELD(Rifle_Idle2Crouch),
        KOVAR_CLIP_FIELD(Rifle_Crouch2Idle),
        KOVAR_CLIP_FIELD(Rifle_CrouchLoop),
        KOVAR_CLIP_FIELD(Rifle_Crouch_WalkFwd),
        KOVAR_CLIP_FIELD(Rifle_Crouch_WalkBwd),
        KOVAR_CLIP_FIELD(Rifle_Crouch_WalkLt),
        KOVAR_CLIP_FIELD(Rifle_Crouch_WalkRt),
        KOVAR_CLIP_FIELD(Rifle_Idle),
        KOVAR_CLIP_FIELD(Rifle_RunFwdLoop),
        KOVAR_CLIP_FIELD(Rifle_RunBwdLoop),
        KOVAR_CLIP_FIELD(Rifle_StrafeRunRightLoop),
        KOVAR_CLIP_FIELD(Rifle_StrafeRun45RightLoop),
        KOVAR_CLIP_FIELD(Rifle_StrafeRun135RightLoop),
        KOVAR_CLIP_FIELD(Rifle_StrafeRunLeftLoop),
        KOVAR_CLIP_FIELD(Rifle_StrafeRun45LeftLoop),
        KOVAR_CLIP_FIELD(Rifle_StrafeRun135LeftLoop),
        KOVAR_CLIP_FIELD(Rifle_ShootLoop_Additive),
        KOVAR_CLIP_FIELD(Rifle_Reload_2),
        KOVAR_CLIP_FIELD(EquipRifle),
        KOVAR_CLIP_FIELD(Rifle_Jump_Platformer_Start),
        KOVAR_CLIP_FIELD(Rifle_Jump_Platformer_Predict_Land),
    };
#undef KOVAR_CLIP_FIELD
    return fields;
}

const std::map<std::string, AnimationSet, std::less<>>& PlayerAnimationSets::AnimationSetsByName() {
    // Later edits of animationSets do not show once the map is built, as it holds copies.
    if (!_animationSetsByName) {
        auto& byName = _animationSetsByName.emplace();
        for (const AnimationSet& set : animationSets) {
            byName.insert_or_assign(set.Name, set);
        }
    }
    return *_animationSetsByName;
}

SharedClip AnimationClipOverrides::Get(std::string_view name) const {
    for (const auto& [base, replacement] : _pairs) {
        if (base && base->Name() == name) {
            return replacement;
        }
    }
    return nullptr;
}

void AnimationClipOverrides::Set(std::string_view name, SharedClip replacement) {
    for (auto& [base, current] : _pairs) {
        if (base && base->Name() == name) {
            current = std::move(replacement);
            // Needed after the move: a second match would be given a moved-from clip.
            return;
        }
    }
}

void CharacterAnimationSet::Wake() {
    if (_playerCharacter && _playerCharacter->_animator) {
        const std::vector<SharedClip> clips = _playerCharacter->_animator->BaseClips();
        clipOverrides = AnimationClipOverrides(clips.size());
        for (const SharedClip& clip : clips) {
            clipOverrides.Add(clip, nullptr);
        }
    }
    if (_playerWeaponKit) {
        _playerWeaponKit->onActiveWeaponChanged.Subscribe(this, &CharacterAnimationSet::OnWeaponsChanged);
        _playerWeaponKit->onWeaponsChanged.Subscribe(this, &CharacterAnimationSet::OnWeaponsChanged);
    }
    // The kit may have a weapon in hand before the subscription, for which no event would come.
    OnWeaponsChanged();
}

void CharacterAnimationSet::OnDestroy() {
    if (_playerWeaponKit) {
        _playerWeaponKit->onActiveWeaponChanged.Unsubscribe(this);
        _playerWeaponKit->onWeaponsChanged.Unsubscribe(this);
    }
}

void CharacterAnimationSet::OnWeaponsChanged() {
    PlayerWeaponSlot* active = _playerWeaponKit ? _playerWeaponKit->activeWeapon() : nullptr;
    // An empty slot counts as no weapon, and the clips of the last one stay.
    const WeaponDef* weapon = active && !active->isEmpty() ? active->WeaponDef() : nullptr;
    if (!weapon || !_playerAnimationSets) {
        return;
    }
    const auto& sets = _playerAnimationSets->AnimationSetsByName();
    if (const auto found = sets.find(weapon->AnimationSetName); found != sets.end()) {
        SetActiveAnimSet(found->second);
    }
}

void CharacterAnimationSet::SetActiveAnimSet(const AnimationSet& animationSet) {
    for (const AnimationSet::Field& field : AnimationSet::Fields()) {
        // Empty fields are written too: if the last set replaced Rifle_Reload_2 and this one
        // leaves it empty, the pair goes back to no replacement instead of keeping the old
        // weapon's clip.
        clipOverrides.Set(field.Name, animationSet.*field.Clip);
    }
    Animator* animator = _playerCharacter ? _playerCharacter->_animator.Get() : nullptr;
    if (!animator) {
        return;
    }
    // Pairs without a replacement are passed on as well, since the animator may still hold the
    // former weapon's clip for them.
    for (const auto& [base, replacement] : clipOverrides.Pairs()) {
        animator->OverrideClip(base->Name(), replacement);
    }
}

} // namespace kovar
