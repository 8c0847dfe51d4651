#pragma once

#include <string>
#include <string_view>

namespace kovar {

struct WeaponDef;

/// Weapon definitions by number or by Id, from the container's tables, which it takes once, at its first use.
namespace WeaponDefHelper {

/// Null for a negative number or one that no weapon has. The first weapon of the list with that number.
const WeaponDef* GetWeaponDef(int weaponIdNum);
/// Empty where GetWeaponDef finds nothing.
std::string GetWeaponId(int weaponIdNum);
/// Null for an empty Id or one that no weapon has.
const WeaponDef* GetWeaponDef(std::string_view weaponId);
/// -1 where that finds nothing.
int GetWeaponIdNum(std::string_view weaponId);

} // namespace WeaponDefHelper
} // namespace kovar
