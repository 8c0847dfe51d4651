#pragma once

#include "engine/io/record.h"

#include <algorithm>
#include <array>

namespace kovar {

enum class Rarity { Regular, Unusual, Rare, Epic, Legendary };
enum class LootboxTextureTags { Blue, Green, Grey, Red, Violet, Yellow };

/// A collectible: a weapon's skin, a piece of a character, or a lootbox that opens when it is granted.
struct ItemDef {
    static constexpr std::string_view WEAPON_TAG = "weapon";
    static constexpr std::string_view SKIN_TAG = "skin";
    static constexpr std::string_view DECOR_TAG = "decor";
    static constexpr std::string_view KNIFE_TAG = "knife";
    static constexpr std::string_view PISTOL_TAG = "pistol";
    static constexpr std::string_view SMG_TAG = "smg";
    static constexpr std::string_view RIFLE_TAG = "rifle";
    static constexpr std::string_view HEAVY_TAG = "heavy";
    static constexpr std::string_view GRENADE_TAG = "grenade";
    static constexpr std::string_view HEAD_TAG = "head";
    static constexpr std::string_view TORSO_TAG = "torso";
    static constexpr std::string_view LEGS_TAG = "legs";

    /// Each sub-class with its class.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> SubClass_Class{{
        {KNIFE_TAG, WEAPON_TAG},
        {PISTOL_TAG, WEAPON_TAG},
        {SMG_TAG, WEAPON_TAG},
        {RIFLE_TAG, WEAPON_TAG},
        {HEAVY_TAG, WEAPON_TAG},
        {GRENADE_TAG, WEAPON_TAG},
        {HEAD_TAG, SKIN_TAG},
        {TORSO_TAG, SKIN_TAG},
        {LEGS_TAG, SKIN_TAG},
    }};

    std::string Id;
    /// Names the item on the match network: 1 to 510.
    int IdNumber = 0;
    std::string Icon;
    std::string Name;
    std::string Description;
    /// Its teams, and the tags by which lootboxes admit it.
    std::vector<std::string> ItemTags;
    int Amount = 0;
    kovar::Rarity Rarity = kovar::Rarity::Regular;
    int DuplicateCompensationInTokens = 0;
    /// "weapon", "skin", "decor" or "Lootbox".
    std::string Class;
    std::string SubClass;
    /// For a weapon's skin the Id of the WeaponDef, for a lootbox that of the LootboxDef.
    std::string UserDataId;
    bool Craftable = false;
    int CraftingPriceInTokens = 0;
    /// Owned and worn from the start, and never drawn from a lootbox.
    bool IsDefault = false;

    KOVAR_FIELDS(Id, IdNumber, Icon, Name, Description, ItemTags, Amount, Rarity, DuplicateCompensationInTokens, Class,
                 SubClass, UserDataId, Craftable, CraftingPriceInTokens, IsDefault)

    bool HasTag(std::string_view tag) const { return std::ranges::find(ItemTags, tag) != ItemTags.end(); }
};

struct LootboxDef {
    std::string Id;
    std::string Name;
    std::string Description;
    std::string Icon;
    LootboxTextureTags TextureTag = LootboxTextureTags::Blue;
    std::vector<std::string> IncludeItemLootboxTags;
    std::vector<std::string> ExcludeItemLootboxTags;
    /// The rarities' weights. The draw takes 1 from the last that is not 0 and gives it to Regular.
    int Regular = 0;
    int Unusual = 0;
    int Rare = 0;
    int Epic = 0;
    int Legendary = 0;

    KOVAR_FIELDS(Id, Name, Description, Icon, TextureTag, IncludeItemLootboxTags, ExcludeItemLootboxTags, Regular,
                 Unusual, Rare, Epic, Legendary)
};

namespace Def {

/// The attackers.
inline constexpr std::string_view RED_TEAM_TAG = "t";
/// The defenders.
inline constexpr std::string_view BLUE_TEAM_TAG = "ct";

/// The attackers' for an item of both teams; empty for an item of neither.
inline std::string_view GetTeamTag(const ItemDef& item) {
    return item.HasTag(RED_TEAM_TAG) ? RED_TEAM_TAG : item.HasTag(BLUE_TEAM_TAG) ? BLUE_TEAM_TAG : std::string_view();
}

} // namespace Def
} // namespace kovar
