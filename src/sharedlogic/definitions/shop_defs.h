#pragma once

#include "engine/io/record.h"

namespace kovar {

/// What a rewarded video grants, and how long until it does so again.
struct AdvertisementBonusDef {
    std::string Id;
    int Value = 0;
    int IntervalDays = 0;
    int IntervalHours = 0;
    int IntervalMinutes = 0;

    KOVAR_FIELDS(Id, Value, IntervalDays, IntervalHours, IntervalMinutes)

    Ticks Interval() const {
        return IntervalDays * TicksPerDay + IntervalHours * TicksPerHour + IntervalMinutes * TicksPerMinute;
    }
};

/// A pack of tokens.
struct BankCardsDef {
    std::string Id;
    int Amount = 0;
    double Price = 0;
    std::string Name;
    std::string Icon;

    KOVAR_FIELDS(Id, Amount, Price, Name, Icon)
};

struct PremiumShopItemDef {
    std::string Id;
    std::string TabId;
    std::string Name;
    std::string Description;
    std::string SkuId;
    std::string Icon;
    std::string ClaimGroupId;
    int Discount = 0;
    std::string ItemType;

    KOVAR_FIELDS(Id, TabId, Name, Description, SkuId, Icon, ClaimGroupId, Discount, ItemType)
};

struct PremiumShopClaimDef {
    std::string Tag;
    std::string ChestRewardId;

    KOVAR_FIELDS(Tag, ChestRewardId)
};

/// A product of the game's shop. Its Id is the store's.
struct KovarPremiumShopItemDef {
    static constexpr std::string_view BattlePassClass = "BattlePass";
    /// Not spelt as the class of lootbox items is.
    static constexpr std::string_view LootBoxClass = "LootBox";

    std::string Id;
    std::string Name;
    std::string Icon;
    std::string Class;
    /// For lootboxes, the Id of the LootboxDef and how many are opened.
    std::string SubClass;
    int Amount = 0;

    KOVAR_FIELDS(Id, Name, Icon, Class, SubClass, Amount)
};

} // namespace kovar
