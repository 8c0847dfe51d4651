/*
 * Tracks which items the player owns and which he has yet to inspect. Grants pass through
 * AddItemToStorage, which either records the item in both lists or, for a lootbox, opens it
 * through the lootbox module; that module comes back here with what it drew. Default items are
 * topped up after a fresh start and after each load. The badge queries all scan the uninspected
 * list with a test of their own.
 */
#include "sharedlogic/modules/storage_module.h"

#include "sharedlogic/helpers/id_lists.h"
#include "sharedlogic/modules/lootbox_module.h"

namespace kovar {
namespace {

constexpr std::string_view LootboxClass = "Lootbox";

} // namespace

void StorageModule::MakeDefaultState() {
    State = {};
    CheckDefaultItemsState();
}

void StorageModule::SetSerializedState(ByteView bytes) {
    // Loading comes first, since the check must see the loaded lists. It then adds default items
    // that the profile does not have yet.
    SharedLogicModule::SetSerializedState(bytes);
    CheckDefaultItemsState();
}

void StorageModule::CheckDefaultItemsState() {
    for (const ItemDef& item : *_items) {
        if (item.IsDefault && !ItemIsOwned(item.Id)) {
            AddItemToStorage(item.Id);
        }
    }
}

bool StorageModule::ItemIsOwned(std::string_view itemId) const {
    return IdLists::Contains(State.OwnedItems, itemId);
}

bool StorageModule::ItemIsInspected(std::string_view itemId) const {
    // Default items enter the uninspected list like others, hence the second test. The row is
    // looked up only for an id in that list, so an unknown id outside it counts as inspected.
    return !IdLists::Contains(State.UninspectedItems, itemId) || _itemsById->At(itemId).IsDefault;
}

bool StorageModule::HasUninspected(const ItemTest& test) const {
    return std::ranges::any_of(State.UninspectedItems, [&](const std::string& id) {
        // Find, not At: an id whose definition is gone is skipped instead of failing the whole
        // query.
        const ItemDef* item = _itemsById->Find(id);
        return item && !item->IsDefault && test(*item);
    });
}

bool StorageModule::AnyUninspected() const {
    return HasUninspected(
        [](const ItemDef& item) { return item.Class == ItemDef::WEAPON_TAG || item.Class == ItemDef::SKIN_TAG; });
}

bool StorageModule::AnyUninspectedOfClass(std::string_view classTag) const {
    // ShowsBadge asks AnyUninspected first, so an item of another class shows only while some
    // weapon or skin is uninspected as well.
    return ShowsBadge([&](const ItemDef& item) { return item.Class == classTag; });
}

bool StorageModule::AnyUninspectedOfSubclass(std::string_view subclassTag) const {
    return ShowsBadge([&](const ItemDef& item) { return item.SubClass == subclassTag; });
}

bool StorageModule::AnyUninspectedOfTeam(std::string_view teamTag) const {
    return ShowsBadge([&](const ItemDef& item) { return item.HasTag(teamTag); });
}

bool StorageModule::AnyUninspectedOfTeamAndClass(std::string_view teamTag, std::string_view classTag) const {
    return ShowsBadge([&](const ItemDef& item) { return item.HasTag(teamTag) && item.Class == classTag; });
}

bool StorageModule::AnyUninspectedOfTeamAndSubclass(std::string_view teamTag, std::string_view subclassTag) const {
    return ShowsBadge([&](const ItemDef& item) { return item.HasTag(teamTag) && item.SubClass == subclassTag; });
}

void StorageModule::InspectItem(const std::string& itemId) {
    // Takes out one entry, so an item granted twice must be inspected twice.
    IdLists::RemoveFirst(State.UninspectedItems, itemId);
    OnItemsChanged.Schedule();
}

void StorageModule::DebugUnlockItem(const std::string& itemId) {
    if (SharedLogicSettings::IsDebug()) {
        AddItemToStorage(itemId);
    }
}

void StorageModule::AddItemToStorage(std::string_view itemId) {
    const ItemDef& item = _itemsById->At(itemId);
    if (item.Class == LootboxClass) {
        // UserDataId names the box to open. This may lead back here for the drawn item, and
        // LootboxModule's nesting limit ends a endless chain.
        _lootboxes->GiveLootbox(item.UserDataId);
        // The lootbox itself enters neither list; an item drawn from it schedules its own change
        // when stored.
        return;
    }
    State.OwnedItems.push_back(item.Id);
    State.UninspectedItems.push_back(item.Id);
    OnItemsChanged.Schedule();
}

} // namespace kovar
