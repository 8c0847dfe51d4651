/*
 * Looks weapon definitions up in two tables of the container: a list scanned for the number and a
 * dictionary asked for the Id. The lookups that return an Id or a number build on those that
 * return a definition. A table that cannot be resolved yet gives the same answer as an unknown
 * weapon.
 */
#include "match/gameplay/weapons/weapon_def_helper.h"

#include "engine/scene/per_engine.h"
#include "foundation/injection/container.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/weapon_def.h"

namespace kovar {
namespace {

struct Tables {
    Resolved<DefList<WeaponDef>> List;
    Resolved<DefDict<WeaponDef>> Dict;
};

PerEngine<Tables> CurrentTables;

const Tables& GetTables() {
    Tables& tables = *CurrentTables;
    // Taken once; a miss is tried again, so that a use before the start-up has registered them does not stick.
    if (!tables.List) {
        tables.List = ContainerHolder::Container().Resolve<DefList<WeaponDef>>();
    }
    // Each table is tested by itself, so having one does not stop another try for the other.
    if (!tables.Dict) {
        tables.Dict = ContainerHolder::Container().Resolve<DefDict<WeaponDef>>();
    }
    return tables;
}

} // namespace

const WeaponDef* WeaponDefHelper::GetWeaponDef(int weaponIdNum) {
    const Tables& tables = GetTables();
    // The -1 that GetWeaponIdNum gives for no weapon ends here as null.
    if (weaponIdNum < 0 || !tables.List) {
        return nullptr;
    }
    for (const WeaponDef& weapon : *tables.List) {
        if (weapon.IdNumber == weaponIdNum) {
            // This points into the list itself, so it is good only while the list keeps its
            // elements in place.
            return &weapon;
        }
    }
    return nullptr;
}

std::string WeaponDefHelper::GetWeaponId(int weaponIdNum) {
    const WeaponDef* weapon = GetWeaponDef(weaponIdNum);
    return weapon ? weapon->Id : std::string();
}

const WeaponDef* WeaponDefHelper::GetWeaponDef(std::string_view weaponId) {
    const Tables& tables = GetTables();
    if (weaponId.empty() || !tables.Dict) {
        return nullptr;
    }
    return tables.Dict->Find(weaponId);
}

int WeaponDefHelper::GetWeaponIdNum(std::string_view weaponId) {
    const WeaponDef* weapon = GetWeaponDef(weaponId);
    return weapon ? weapon->IdNumber : -1;
}

} // namespace kovar
