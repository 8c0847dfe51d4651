/*
 * Dresses a player's character and shows the gun in his hands. A skin travels in a loop:
 * SetCharacterSkin sends item numbers to the entity's owner, OnEvent there writes them into the
 * state, and the state's callbacks make PlayerCharacterSkin dress the model. Separately, Update
 * matches the visible weapon model and the hands to the active slot every frame.
 */
#include "match/gameplay/view/player_character.h"

#include "engine/animation/animator.h"
#include "engine/net/entity.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/view/character_ik_controller.h"
#include "match/gameplay/view/character_skin_customizer.h"
#include "match/gameplay/view/player_gun_weapon_view.h"
#include "match/gameplay/view/weapon_view.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/net/entity_events.h"
#include "sharedlogic/definitions/weapon_def.h"

#include <algorithm>

namespace kovar {

void PlayerCharacter::Attached() {
    if (_animator) {
        _animator->SetLayerWeight(0, 1);
        State().SetAnimator(_animator);
    }
}

void PlayerCharacterSkin::Attached() {
    for (const char* path : {"Team", "CharacterSkin.ItemId0", "CharacterSkin.ItemId1", "CharacterSkin.ItemId2"}) {
        State().AddCallback(path, this, [this] { Dress(); });
    }
    // Covers values that were already in the state before the callbacks were registered.
    Dress();
}

// Each changed field calls this on its own, so one new skin may run it several times; repeating it
// with the same values does no harm.
void PlayerCharacterSkin::Dress() {
    if (!_customizer) {
        return;
    }
    const auto team = static_cast<PlayerTeam>(static_cast<int>(State().Team));
    const bool attacker = team == PlayerTeam::Terrorist;
    // Plain parts go on when the team changes, and the items follow in the same call. Doing this
    // every time would put the plain outfit on again before each item.
    if (_dressedTeam != static_cast<int>(State().Team)) {
        _dressedTeam = static_cast<int>(State().Team);
        // The team's plain outfit first, so that a part without an item of its own still shows the team.
        const char* outfit = attacker ? "drifter" : "patrol";
        const std::string_view tag = PlayerTeamTag::GetTag(team);
        for (const char* part : {"head", "torso", "legs"}) {
            // An empty tag for a team other than the attackers gives "ct_head_patrol" for the
            // head.
            _customizer->SetSkinItem(fmt::format("{}_{}_{}", tag.empty() ? "ct" : tag, part, outfit));
        }
    }
    for (const int item :
         {static_cast<int>(State().CharacterSkin.ItemId0), static_cast<int>(State().CharacterSkin.ItemId1),
          static_cast<int>(State().CharacterSkin.ItemId2)}) {
        // Zero means no item and leaves the part as it is.
        if (item > 0) {
            _customizer->SetSkinItem(item);
        }
    }
}

void PlayerCharacter::SetCharacterSkin(std::span<const int> itemIdNumbers) {
    // Missing and negative entries become 0: {7, -1} is sent as 7, 0, 0.
    const auto at = [&](std::size_t index) {
        return index < itemIdNumbers.size() ? std::max(itemIdNumbers[index], 0) : 0;
    };
    // Reliably, and to the owner alone, which is the only one to act on it: a lost announcement would leave the
    // player in his team's plain outfit for the round.
    auto skin = SetPlayerCharacterSkin::Create(GetEntity(), net::EntityTargets::OnlyOwner);
    skin.ItemId0 = at(0);
    skin.ItemId1 = at(1);
    skin.ItemId2 = at(2);
    skin.Send();
}

void PlayerCharacter::OnEvent(const SetPlayerCharacterSkin& event) {
    const net::Entity& entity = GetEntity();
    // The state is written by the owner alone, and only for an event raised by itself or by the
    // connection that controls this player.
    if (!entity.IsOwner() || !(event.FromSelf() || entity.IsController(event.RaisedBy().Get()))) {
        return;
    }
    // The state's fields hold 0..511.
    const auto bounded = [](int number) { return std::clamp(number, 0, 511); };
    State().CharacterSkin.ItemId0 = bounded(event.ItemId0);
    State().CharacterSkin.ItemId1 = bounded(event.ItemId1);
    State().CharacterSkin.ItemId2 = bounded(event.ItemId2);
}

void PlayerCharacter::Update() {
    if (!_hands) {
        return;
    }
    // Only the active slot's model shows, and the hands hold it.
    PlayerWeaponSlot* active = _playerWeaponKit ? _playerWeaponKit->activeWeapon() : nullptr;
    Handle<WeaponView> held;
    // When the active slot is neither of these two, or there is none, both models are hidden and
    // the hands get an empty view.
    for (PlayerWeaponSlot* slot : {_playerWeaponKit ? _playerWeaponKit->primaryWeapon() : nullptr,
                                   _playerWeaponKit ? _playerWeaponKit->secondaryWeapon() : nullptr}) {
        const Handle<WeaponView> model = slot && slot->weaponView ? slot->weaponView->view : nullptr;
        if (model) {
            model->Object().SetActive(slot == active);
            if (slot == active) {
                held = model;
            }
        }
    }
    _hands->View = held;
    // Without a held model the id is cleared too, so the hands do not keep the last weapon's.
    const WeaponDef* weapon = held && active ? active->WeaponDef() : nullptr;
    _hands->WeaponDefId = weapon ? weapon->Id : std::string();
}

} // namespace kovar
