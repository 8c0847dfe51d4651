/*
 * Fills two small tables, weapons first and then the skins derived from them, and registers copies
 * of them for game code to resolve. A test may alter the tables in between; after registration
 * such changes no longer reach the container.
 */
#include "support/test_weapons.h"

#include "foundation/injection/container.h"

#include <stdexcept>

namespace kovar {
namespace {

// The common base for every weapon, grenades included; callers override what differs. 600 bullets
// a minute make one every 0.1 seconds, and the price follows the number, so the pistol costs 2000.
WeaponDef Gun(std::string id, int idNumber, WeaponType type) {
    WeaponDef weapon;
    weapon.Id = std::move(id);
    weapon.IdNumber = idNumber;
    weapon.WeaponType = type;
    weapon.BulletsPerMinute = 600;
    weapon.Damage = 30;
    weapon.ShotsPerBurst = 3;
    weapon.DelayBetweenBursts = 0.2f;
    weapon.ClipCapacity = 30;
    weapon.ReloadTime = 1;
    weapon.EquipTime = 0.5f;
    weapon.DamageReductionDistance = 20;
    weapon.DamageReductionCoeff = 0.5f;
    weapon.CritChanceShortDistance = 0;
    weapon.CritChanceLongDistance = 0;
    weapon.PriceInBattle = 1000 * idNumber;
    weapon.KillReward = 300;
    return weapon;
}

} // namespace

TestWeapons::TestWeapons() {
    Weapons.push_back(Gun("rifle", Rifle, WeaponType::Primary));
    Weapons.push_back(Gun("pistol", Pistol, WeaponType::Secondary));
    WeaponDef shotgun = Gun("shotgun", Shotgun, WeaponType::Primary);
    // Overrides come before the push, because the list stores a copy.
    shotgun.ShotgunFractions = 8;
    shotgun.Damage = 10;
    Weapons.push_back(shotgun);
    WeaponDef he = Gun("weapon_he_grenade", HeGrenade, WeaponType::Grenade);
    he.Damage = 90;
    Weapons.push_back(he);
    Weapons.push_back(Gun("weapon_flash_grenade", FlashGrenade, WeaponType::Grenade));

    // The rifle, number 1, yields "rifle_skin" with number 101, which points back to its weapon
    // through UserDataId.
    for (const WeaponDef& weapon : Weapons) {
        ItemDef item;
        item.Id = weapon.Id + "_skin";
        item.IdNumber = SkinOf(weapon.IdNumber);
        item.Class = "weapon";
        item.UserDataId = weapon.Id;
        Items.push_back(item);
    }
    // Its number lies clear of the skins' 101 to 105, and its UserDataId matches no weapon, so a
    // lookup from item to weapon has a failing case to meet.
    ItemDef orphan;
    orphan.Id = "orphan_skin";
    orphan.IdNumber = Orphan;
    orphan.UserDataId = "no_such_weapon";
    Items.push_back(orphan);
}

// Gives a reference into the table itself, so a test can change a weapon in place before Register.
// An unknown number throws.
WeaponDef& TestWeapons::Weapon(int idNumber) {
    for (WeaponDef& weapon : Weapons) {
        if (weapon.IdNumber == idNumber) {
            return weapon;
        }
    }
    throw std::out_of_range("no such test weapon");
}

void TestWeapons::Register() const {
    Container& container = ContainerHolder::Container();
    auto weapons = std::make_shared<DefList<WeaponDef>>(Weapons);
    auto weaponDict = std::make_shared<DefDict<WeaponDef>>();
    // Filled from the shared copy and not from the member: the entries point into the list they
    // were filled from, and this object may be gone before the container is.
    weaponDict->Refill(*weapons);
    auto items = std::make_shared<DefList<ItemDef>>(Items);
    auto itemDict = std::make_shared<DefDict<ItemDef>>();
    itemDict->Refill(*items);
    // The dictionaries point into the lists, which the container keeps alive.
    container.RegisterInstance<DefList<WeaponDef>>(weapons)
        .RegisterInstance<DefDict<WeaponDef>>(weaponDict)
        .RegisterInstance<DefList<ItemDef>>(items)
        .RegisterInstance<DefDict<ItemDef>>(itemDict);
}

} // namespace kovar
