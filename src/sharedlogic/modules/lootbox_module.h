#pragma once

#include "sharedlogic/core/shared_logic_module.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"

namespace kovar {

class MoneyModule;
class RandomModule;
class StorageModule;

using LootboxModuleState = EmptyState;

/// Opens lootboxes: one draw for the rarity, one for the item, and tokens in place of a duplicate.
class LootboxModule final : public SharedLogicModule<LootboxModuleState> {
public:
    /// Boxes may yield boxes, down to this depth.
    static constexpr int MaxNesting = 100;

    using SharedLogicModule::SharedLogicModule;

    /// With the box, what it held, and whether that was owned already.
    ScheduledAction<const LootboxDef&, const ItemDef&, bool> OnLootboxOpened{ScheduledActionCaller()};

    /// A command.
    void DebugGiveLootbox(const std::string& lootboxId);

    /// For other modules.
    void GiveLootbox(std::string_view lootboxId);

private:
    std::vector<const ItemDef*> CandidatesOf(const LootboxDef& box) const;
    Rarity DrawRarity(const LootboxDef& box);
    const ItemDef& DrawItem(const std::vector<const ItemDef*>& candidates, Rarity best);

    Dependency<DefDict<LootboxDef>> _lootboxes{this};
    Dependency<DefList<ItemDef>> _items{this};
    Dependency<RandomModule> _random{this};
    Dependency<StorageModule> _storage{this};
    Dependency<MoneyModule> _money{this};
    int _nesting = 0;
};

} // namespace kovar
