/*
 * Translates between the id number of a skin item and that of its weapon. The two are joined by a
 * string: an item's UserDataId gives the weapon's string id, and that gives the weapon's number.
 * Both steps read maps that are filled on demand from the container's definition lists. The
 * reverse search and the purchase check go through WeaponIdOfItem too, so all of them agree on
 * what an item is.
 */
#include "match/gameplay/weapons/weapon_slot_utils.h"

#include "engine/scene/per_engine.h"
#include "foundation/injection/container.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/definitions/weapon_def.h"

#include <map>
#include <string>

namespace kovar {
namespace {

struct Tables {
    std::map<std::string, int, std::less<>> WeaponStringIdToNumberId;
    /// The weapon Id that each item names.
    std::map<int, std::string> ItemUserDataIdByIdNumber;
};

PerEngine<Tables> CurrentTables;

// Each map is filled on its own while it is empty, so a list that could not be resolved yet is
// tried again at the next call.
const Tables& GetTables() {
    Tables& tables = *CurrentTables;
    Container& container = ContainerHolder::Container();
    if (tables.WeaponStringIdToNumberId.empty()) {
        if (const auto weapons = container.Resolve<DefList<WeaponDef>>()) {
            for (const WeaponDef& weapon : *weapons) {
                tables.WeaponStringIdToNumberId[weapon.Id] = weapon.IdNumber;
            }
        }
    }
    if (tables.ItemUserDataIdByIdNumber.empty()) {
        if (const auto items = container.Resolve<DefList<ItemDef>>()) {
            for (const ItemDef& item : *items) {
                tables.ItemUserDataIdByIdNumber[item.IdNumber] = item.UserDataId;
            }
        }
    }
    return tables;
}

} // namespace

int WeaponSlotUtils::WeaponId(const WeaponSlot& weaponSlot) {
    return WeaponIdOfItem(weaponSlot.ItemId);
}

int WeaponSlotUtils::WeaponIdOfItem(int itemIdNum) {
    if (itemIdNum < 1) {
        return itemIdNum;
    }
    const Tables& tables = GetTables();
    const auto item = tables.ItemUserDataIdByIdNumber.find(itemIdNum);
    if (item == tables.ItemUserDataIdByIdNumber.end()) {
        return -1;
    }
    const auto weapon = tables.WeaponStringIdToNumberId.find(item->second);
    return weapon == tables.WeaponStringIdToNumberId.end() ? -1 : weapon->second;
}

int WeaponSlotUtils::FirstItemOfWeapon(int weaponIdNum) {
    // Items come in id order, so the first that names the weapon is its standard skin.
    for (const auto& [item, weaponId] : GetTables().ItemUserDataIdByIdNumber) {
        // The test for item > 0 matters because WeaponIdOfItem returns lower ids unchanged: an
        // item 0 would otherwise pass for weapon 0.
        if (item > 0 && WeaponIdOfItem(item) == weaponIdNum) {
            return item;
        }
    }
    return -1;
}

bool WeaponSlotUtils::ItemFitsWeapon(int itemIdNum, int weaponIdNum) {
    // Requiring a positive weapon id keeps the -1 of an unknown item from matching a weapon id of
    // -1.
    return itemIdNum == -1 || (weaponIdNum > 0 && WeaponIdOfItem(itemIdNum) == weaponIdNum);
}

} // namespace kovar
