#pragma once

namespace kovar {

struct WeaponSlot;

/// A replicated slot holds the id number of a skin item, and the skin names its weapon.
namespace WeaponSlotUtils {

/// The weapon's id number. An item id below 1 comes back as it is (-1 is an empty slot). An id that names no item,
/// or an item that names no weapon, reads as an empty slot: -1. The tables are taken from the container once.
int WeaponId(const WeaponSlot& weaponSlot);
/// The same for a bare item id number.
int WeaponIdOfItem(int itemIdNum);
/// The id number of the weapon's first skin item, or -1 if it has none.
int FirstItemOfWeapon(int weaponIdNum);
/// May a purchase of the weapon put this skin into a slot? -1, no skin, always may; any other id only if it is a skin
/// of that very weapon.
bool ItemFitsWeapon(int itemIdNum, int weaponIdNum);

} // namespace WeaponSlotUtils
} // namespace kovar
