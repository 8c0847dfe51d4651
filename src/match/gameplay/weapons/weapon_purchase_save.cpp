/*
 * Remembers one weapon for each of three types and adds up what they cost. Save puts a weapon into
 * the slot of its type, the queries walk the slots, and the end of a round ages them. The relevant
 * queries leave out what the player already holds according to his state.
 */
#include "match/gameplay/weapons/weapon_purchase_save.h"

#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"

namespace kovar {
namespace {

bool PlayerHas(const WeaponDef& weapon, const ITutorialPlayerState& state) {
    if (weapon.WeaponType == WeaponType::Grenade) {
        return state.GrenadeId == weapon.IdNumber;
    }
    // A type that is neither Grenade nor Primary is looked for in the secondary place.
    const WeaponSlot& slot = weapon.WeaponType == WeaponType::Primary ? state.PrimaryWeapon : state.SecondaryWeapon;
    return WeaponSlotUtils::WeaponId(slot) == weapon.IdNumber;
}

} // namespace

WeaponPurchaseSave::WeaponPurchaseSave(const ITutorialPlayerState& playerState) : _playerState(playerState) {
    const WeaponType types[] = {WeaponType::Primary, WeaponType::Secondary, WeaponType::Grenade};
    // This order fixes the indices that Primary, Secondary and Grenade read, so the two must
    // change together.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].type = types[i];
    }
}

WeaponPurchaseSaveSlot* WeaponPurchaseSave::GetSlot(WeaponType type) {
    for (WeaponPurchaseSaveSlot& slot : slots) {
        if (slot.type == type) {
            return &slot;
        }
    }
    // Save drops a weapon whose type has no slot, because it gets null from here.
    return nullptr;
}

const WeaponDef* WeaponPurchaseSave::Primary() const {
    return slots[0].weapon;
}

const WeaponDef* WeaponPurchaseSave::Secondary() const {
    return slots[1].weapon;
}

const WeaponDef* WeaponPurchaseSave::Grenade() const {
    return slots[2].weapon;
}

// A slot still marked recent does not count, so this can be false while Weapons returns something.
bool WeaponPurchaseSave::Exists() const {
    return std::ranges::any_of(slots, [](const auto& slot) { return slot.Exists() && !slot.recent; });
}

bool WeaponPurchaseSave::Recent() const {
    return std::ranges::any_of(slots, [](const auto& slot) { return slot.recent; });
}

std::vector<const WeaponDef*> WeaponPurchaseSave::Weapons() const {
    std::vector<const WeaponDef*> weapons;
    for (const WeaponPurchaseSaveSlot& slot : slots) {
        if (slot.Exists()) {
            weapons.push_back(slot.weapon);
        }
    }
    return weapons;
}

std::vector<const WeaponDef*> WeaponPurchaseSave::RelevantWeapons() const {
    std::vector<const WeaponDef*> weapons = Weapons();
    std::erase_if(weapons, [this](const WeaponDef* weapon) { return PlayerHas(*weapon, _playerState); });
    return weapons;
}

int WeaponPurchaseSave::TotalCost() const {
    int cost = 0;
    for (const WeaponDef* weapon : Weapons()) {
        cost += weapon->PriceInBattle;
    }
    return cost;
}

// With saved weapons at 2700 and 300, of which the player holds the cheaper, TotalCost gives 3000
// and this gives 2700.
int WeaponPurchaseSave::RelevantCost() const {
    int cost = 0;
    for (const WeaponDef* weapon : RelevantWeapons()) {
        cost += weapon->PriceInBattle;
    }
    return cost;
}

void WeaponPurchaseSave::Save(const WeaponDef& weapon) {
    if (WeaponPurchaseSaveSlot* slot = GetSlot(weapon.WeaponType)) {
        slot->Save(&weapon);
    }
}

void WeaponPurchaseSave::Clear() {
    for (WeaponPurchaseSaveSlot& slot : slots) {
        slot.Clear();
    }
}

void WeaponPurchaseSave::OnRoundEnds() {
    for (WeaponPurchaseSaveSlot& slot : slots) {
        // A recent slot only loses its mark in this call. A LastPurchase weapon thus outlasts one
        // round end and is cleared at the next, unless it is marked again in between; a weapon in
        // another mode stays.
        if (slot.recent) {
            slot.recent = false;
        } else if (slot.Exists() && slot.mode == WeaponPurchaseSaveModes::LastPurchase) {
            slot.Clear();
        }
    }
}

} // namespace kovar
