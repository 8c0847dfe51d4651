#pragma once

#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/definitions/weapon_def.h"

namespace kovar {

/// A small armoury with round numbers, for tests of the weapon rules. Each weapon has one skin, numbered 100 above
/// it; item 300 names a weapon that does not exist.
struct TestWeapons {
    static constexpr int Rifle = 1;
    static constexpr int Pistol = 2;
    static constexpr int Shotgun = 3;
    static constexpr int HeGrenade = 4;
    static constexpr int FlashGrenade = 5;
    static constexpr int Orphan = 300;

    static constexpr int SkinOf(int weapon) { return weapon + 100; }

    DefList<WeaponDef> Weapons;
    DefList<ItemDef> Items;

    TestWeapons();
    WeaponDef& Weapon(int idNumber);

    /// Puts both tables into the current engine's container, before anything has read them.
    void Register() const;
};

} // namespace kovar
