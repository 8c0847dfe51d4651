/*
 * Opens a lootbox and hands over what was in it. GiveLootbox filters the item list by the box's
 * tags, draws a rarity by weight, then draws an item of that rarity or the nearest lower one on
 * offer. A new item goes to the storage module, an owned one is paid out in tokens. Storage in
 * turn opens items that are lootboxes, so GiveLootbox may re-enter itself through it. The draws
 * advance one shared seed, so their number and order are part of the result.
 */
#include "sharedlogic/modules/lootbox_module.h"

#include "engine/core/enum_names.h"
#include "engine/core/strings.h"
#include "sharedlogic/helpers/wrapping.h"
#include "sharedlogic/modules/money_module.h"
#include "sharedlogic/modules/random_module.h"
#include "sharedlogic/modules/storage_module.h"

#include <fmt/format.h>

#include <numeric>

namespace kovar {

void LootboxModule::DebugGiveLootbox(const std::string& lootboxId) {
    if (SharedLogicSettings::IsDebug()) {
        GiveLootbox(lootboxId);
    }
}

void LootboxModule::GiveLootbox(std::string_view lootboxId) {
    // Set up before the count goes up, so that every way out, the throw below included, takes it
    // down again.
    const ScopeExit leave([this] { --_nesting; });
    // With a limit of 100, the hundredth nested box still opens and the next one throws.
    if (++_nesting > MaxNesting) {
        throw std::runtime_error(fmt::format("The lootbox '{}' yields lootboxes without end", lootboxId));
    }
    const LootboxDef& box = _lootboxes->At(lootboxId);
    const std::vector<const ItemDef*> candidates = CandidatesOf(box);
    const ItemDef& item = DrawItem(candidates, DrawRarity(box));
    // Must be asked before the item is added, or every item would look like a duplicate.
    const bool isDuplicate = _storage->ItemIsOwned(item.Id);
    if (isDuplicate) {
        _money->AddTokens(item.DuplicateCompensationInTokens);
    } else {
        _storage->AddItemToStorage(item.Id);
    }
    // A box inside this one has already scheduled its own event by now, so inner boxes are
    // announced first.
    OnLootboxOpened.Schedule(box, item, isDuplicate);
}

std::vector<const ItemDef*> LootboxModule::CandidatesOf(const LootboxDef& box) const {
    std::vector<const ItemDef*> candidates;
    for (const ItemDef& item : *_items) {
        const auto hasTag = [&](const std::string& tag) { return item.HasTag(tag); };
        // One included tag is enough and one excluded tag rules the item out. A box without
        // included tags therefore matches nothing and ends in the throw below.
        if (std::ranges::any_of(box.IncludeItemLootboxTags, hasTag) &&
            std::ranges::none_of(box.ExcludeItemLootboxTags, hasTag)) {
            candidates.push_back(&item);
        }
    }
    if (candidates.empty()) {
        throw std::runtime_error(fmt::format("Can't find any lootbox with included tags [{}] and excluded tags [{}]",
                                             Strings::Join(box.IncludeItemLootboxTags, ", "),
                                             Strings::Join(box.ExcludeItemLootboxTags, ", ")));
    }
    return candidates;
}

Rarity LootboxModule::DrawRarity(const LootboxDef& box) {
    const std::array weights{box.Regular, box.Unusual, box.Rare, box.Epic, box.Legendary};
    // Weights 70, 20, 10, 0, 0 give a roll of 0 to 99 and running totals of 70, 90, 100: a roll of
    // 70 is still the first rarity, 71 the second, 91 the third.
    const int roll = _random->RandomInt(std::accumulate(weights.begin(), weights.end(), 0, WrappingAdd));
    int runningTotal = 0;
    for (std::size_t rarity = 0; rarity < weights.size(); ++rarity) {
        runningTotal = WrappingAdd(runningTotal, weights[rarity]);
        // Not ">", although that would be fairer: the backend draws this way, and the hashes must agree.
        if (runningTotal >= roll) {
            // The index becomes the rarity, so the weights above must stand in the order of the
            // enum.
            return static_cast<Rarity>(rarity);
        }
    }
    return Rarity::Legendary;
}

const ItemDef& LootboxModule::DrawItem(const std::vector<const ItemDef*>& candidates, Rarity best) {
    // Steps down from the drawn rarity, never up, until one has items. Empty rarities cost no
    // draw.
    for (int rarity = static_cast<int>(best); rarity >= 0; --rarity) {
        std::vector<const ItemDef*> pool;
        std::ranges::copy_if(candidates, std::back_inserter(pool), [&](const ItemDef* item) {
            return item->Rarity == static_cast<Rarity>(rarity) && !item->IsDefault;
        });
        if (!pool.empty()) {
            return *_random->RandomElement(pool);
        }
    }
    std::vector<std::string> ids;
    std::ranges::transform(candidates, std::back_inserter(ids), &ItemDef::Id);
    // Default items are listed too, though they can't be drawn; candidates that are all default
    // end here.
    throw std::runtime_error(fmt::format("Can't find any item with rarity {} or lower. Items list: [{}]",
                                         EnumName(best), Strings::Join(ids, ", ")));
}

} // namespace kovar
