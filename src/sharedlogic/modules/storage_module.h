#pragma once

#include "sharedlogic/core/shared_logic_module.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"

namespace kovar {

class LootboxModule;

/// An item granted twice is in both lists twice.
struct StorageModuleState {
    std::vector<std::string> OwnedItems;
    std::vector<std::string> UninspectedItems;

    KOVAR_FIELDS(AtKey<1>, OwnedItems, UninspectedItems)
};

/// What the player owns, and what of it he has not looked at yet. Default items are added at every load.
class StorageModule final : public SharedLogicModule<StorageModuleState> {
public:
    std::vector<std::string_view> Queries() const override {
        return {
            "bool ItemIsOwned(std::string_view itemId)",
            "bool UserHasItem(std::string_view itemId)",
            "bool ItemIsInspected(std::string_view itemId)",
            "bool UserHasInspectedItem(std::string_view itemId)",
            "bool AnyUninspected()",
            "bool AnyUninspectedOfClass(std::string_view classTag)",
            "bool AnyUninspectedOfSubclass(std::string_view subclassTag)",
            "bool AnyUninspectedOfTeam(std::string_view teamTag)",
            "bool AnyUninspectedOfTeamAndClass(std::string_view teamTag, std::string_view classTag)",
            "bool AnyUninspectedOfTeamAndSubclass(std::string_view teamTag, std::string_view subclassTag)",
        };
    }

    using SharedLogicModule::SharedLogicModule;

    ScheduledAction<> OnItemsChanged{ScheduledActionCaller()};

    void MakeDefaultState() override;
    void SetSerializedState(ByteView bytes) override;

    bool ItemIsOwned(std::string_view itemId) const;
    bool UserHasItem(std::string_view itemId) const { return ItemIsOwned(itemId); }
    /// A default item always is.
    bool ItemIsInspected(std::string_view itemId) const;
    bool UserHasInspectedItem(std::string_view itemId) const { return ItemIsInspected(itemId); }
    int TotalOwnedItems() const { return static_cast<int>(State.OwnedItems.size()); }

    /// Among weapons and character pieces. While this is false, so are the narrower questions.
    bool AnyUninspected() const;
    bool AnyUninspectedOfClass(std::string_view classTag) const;
    bool AnyUninspectedOfSubclass(std::string_view subclassTag) const;
    bool AnyUninspectedOfTeam(std::string_view teamTag) const;
    bool AnyUninspectedOfTeamAndClass(std::string_view teamTag, std::string_view classTag) const;
    bool AnyUninspectedOfTeamAndSubclass(std::string_view teamTag, std::string_view subclassTag) const;

    // Commands. Unlocking takes no price.
    void UnlockItem(const std::string& itemId) { AddItemToStorage(itemId); }
    void InspectItem(const std::string& itemId);
    void DebugUnlockItem(const std::string& itemId);

    /// For other modules. A lootbox is opened instead of being stored.
    void AddItemToStorage(std::string_view itemId);

private:
    using ItemTest = std::function<bool(const ItemDef&)>;

    void CheckDefaultItemsState();
    bool HasUninspected(const ItemTest& test) const;
    bool ShowsBadge(const ItemTest& test) const { return AnyUninspected() && HasUninspected(test); }

    Dependency<LootboxModule> _lootboxes{this};
    Dependency<DefList<ItemDef>> _items{this};
    Dependency<DefDict<ItemDef>> _itemsById{this};
};

} // namespace kovar
