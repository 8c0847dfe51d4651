#pragma once

#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"

namespace kovar {

/// What one team's character wears: at most one item of each sub-class.
struct CharacterSkin {
    /// The team's tag.
    NullableString CharacterId;
    std::vector<std::string> EquippedItems;

    KOVAR_FIELDS(AtKey<1>, CharacterId, EquippedItems)

    static CharacterSkin Empty() { return {}; }
    bool IsEmpty() const { return !CharacterId; }
};

/// The parts of the collection's rules that need no profile, for bots and the dedicated server.
namespace CollectionModuleUtils {

inline constexpr int NoItem = -1;

CharacterSkin GetDefaultCharacterSkin(const DefList<ItemDef>& itemList, std::string_view teamTag);
/// NoItem for an id without a row.
int GetItemIdNum(const DefDict<ItemDef>& items, std::string_view itemId);
std::vector<int> GetItemIdNumList(const DefDict<ItemDef>& items, std::span<const std::string> itemsIdList);

} // namespace CollectionModuleUtils

} // namespace kovar
