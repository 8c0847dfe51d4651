/*
 * Builds a team's default outfit from the item definitions and translates item ids into their
 * numbers, without touching any player state.
 */
#include "sharedlogic/modules/character_skin.h"

namespace kovar::CollectionModuleUtils {

CharacterSkin GetDefaultCharacterSkin(const DefList<ItemDef>& itemList, std::string_view teamTag) {
    // The tag is set even if no item matches, so the result never counts as IsEmpty() for a team
    // tag.
    CharacterSkin skin{std::string(teamTag)};
    for (const ItemDef& item : itemList) {
        if (item.IsDefault && item.Class == ItemDef::SKIN_TAG && item.HasTag(teamTag)) {
            skin.EquippedItems.push_back(item.Id);
        }
    }
    return skin;
}

int GetItemIdNum(const DefDict<ItemDef>& items, std::string_view itemId) {
    const ItemDef* item = items.Find(itemId);
    return item ? item->IdNumber : NoItem;
}

std::vector<int> GetItemIdNumList(const DefDict<ItemDef>& items, std::span<const std::string> itemsIdList) {
    std::vector<int> numbers;
    for (const std::string& id : itemsIdList) {
        // An unknown id still takes a place, as NoItem, so result and input line up index by
        // index.
        numbers.push_back(GetItemIdNum(items, id));
    }
    return numbers;
}

} // namespace kovar::CollectionModuleUtils
