/*
 * Stores equipment as item ids only and looks up the definition rows on each query. Most lookups
 * of equipped items go through FindAmong, which finds the item that fills a given sub-class or
 * weapon. The equip commands use the same search to take out the previous item before adding the
 * new one, and then schedule the change actions. Both ways of setting up the state end in
 * FillInDefaults, so a new profile and a loaded one follow the same rules.
 */
#include "sharedlogic/modules/collection_module.h"

#include "sharedlogic/helpers/id_lists.h"

namespace kovar {
namespace {

template <class Row>
const Row* FindByNumber(const DefList<Row>& rows, int number) {
    // A linear search that takes the first row with the number. Negative numbers give null
    // whatever the rows hold, so NoItem can be passed in and finds nothing.
    const auto found = std::ranges::find(rows, number, &Row::IdNumber);
    return number < 0 || found == rows.end() ? nullptr : &*found;
}

template <class Row>
std::string IdOf(const Row* row) {
    return row ? row->Id : std::string();
}

} // namespace

void CollectionModule::MakeDefaultState() {
    // The reset has to come first, since FillInDefaults leaves alone whatever is already filled.
    State = {};
    FillInDefaults();
}

void CollectionModule::SetSerializedState(ByteView bytes) {
    // The stored state must be loaded before the gaps are filled: the other way round, loading
    // would come after the defaults and could replace them.
    SharedLogicModule::SetSerializedState(bytes);
    FillInDefaults();
}

void CollectionModule::FillInDefaults() {
    // IsEmpty looks at the team tag and not at the items, so a skin that has its tag but an empty
    // item list is kept as it is.
    if (State.RedTeamSkin.IsEmpty()) {
        State.RedTeamSkin = CollectionModuleUtils::GetDefaultCharacterSkin(*_items, Def::RED_TEAM_TAG);
    }
    if (State.BlueTeamSkin.IsEmpty()) {
        State.BlueTeamSkin = CollectionModuleUtils::GetDefaultCharacterSkin(*_items, Def::BLUE_TEAM_TAG);
    }
    // The weapon list has no tag to mark it as set, so its being empty is the sign here. Every
    // default weapon item is added; that there is one for each weapon depends on the definitions.
    if (State.EquippedWeaponItems.empty()) {
        for (const ItemDef& item : *_items) {
            if (item.IsDefault && item.Class == ItemDef::WEAPON_TAG) {
                State.EquippedWeaponItems.push_back(item.Id);
            }
        }
    }
}

CharacterSkin CollectionModule::GetOwnCharacterSkin(std::string_view teamTag) const {
    if (teamTag == Def::RED_TEAM_TAG) {
        return State.RedTeamSkin;
    }
    // A query with an unknown team gets an empty skin, whereas EquipOwnSkinItem throws for one.
    return teamTag == Def::BLUE_TEAM_TAG ? State.BlueTeamSkin : CharacterSkin::Empty();
}

bool CollectionModule::IsOwnSkinItemEquipped(std::string_view itemId, std::string_view teamTag) const {
    return IdLists::Contains(GetOwnCharacterSkin(teamTag).EquippedItems, itemId);
}

std::string CollectionModule::GetOwnEquippedSkinItemId(std::string_view subClassTag, std::string_view teamTag) const {
    return GetEquippedSkinItemId(GetOwnCharacterSkin(teamTag), subClassTag);
}

std::string CollectionModule::GetEquippedSkinItemId(const CharacterSkin& skin, std::string_view subClassTag) const {
    return IdOf(skin.IsEmpty() ? nullptr : FindAmong(skin.EquippedItems, &ItemDef::SubClass, subClassTag));
}

bool CollectionModule::IsWeaponItemEquipped(std::string_view itemId) const {
    return IdLists::Contains(State.EquippedWeaponItems, itemId);
}

std::string CollectionModule::GetOwnEquippedWeaponItemId(std::string_view weaponId) const {
    // A weapon item names its weapon in UserDataId, which is why the weapon's id is compared with
    // that field and not with the item's own id.
    return IdOf(FindAmong(State.EquippedWeaponItems, &ItemDef::UserDataId, weaponId));
}

int CollectionModule::GetOwnEquippedWeaponItemIdNum(std::string_view weaponId) const {
    return GetItemIdNum(GetOwnEquippedWeaponItemId(weaponId));
}

int CollectionModule::GetOwnEquippedWeaponItemIdNum(int weaponIdNum) const {
    const WeaponDef* weapon = GetWeaponDef(weaponIdNum);
    // Goes from the weapon's number to its id, then to the equipped item's id and finally to that
    // item's number. A number without a weapon stops at the first step.
    return weapon ? GetOwnEquippedWeaponItemIdNum(weapon->Id) : CollectionModuleUtils::NoItem;
}

std::vector<const ItemDef*> CollectionModule::GetOwnEquippedWeaponItemDefList() const {
    std::vector<const ItemDef*> items = GetItemDefList(State.EquippedWeaponItems);
    // GetItemDefList leaves null for an id without a row. Those are dropped here, so the result
    // can be shorter than the equipped list, but its pointers can be used without a check.
    std::erase(items, nullptr);
    return items;
}

bool CollectionModule::IsItemEquipped(std::string_view itemId, std::string_view teamTag) const {
    return IsItemEquipped(GetItemDef(itemId), teamTag);
}

bool CollectionModule::IsItemEquipped(const ItemDef* item, std::string_view teamTag) const {
    // The team matters only for skin items; weapon items are shared by both teams, so `teamTag` is
    // ignored for them. A null item or one of another class is not equipped.
    if (item && item->Class == ItemDef::SKIN_TAG) {
        return IsOwnSkinItemEquipped(item->Id, teamTag);
    }
    return item && item->Class == ItemDef::WEAPON_TAG && IsWeaponItemEquipped(item->Id);
}

const WeaponDef* CollectionModule::GetWeaponDef(int weaponIdNum) const {
    return FindByNumber(*_weapons, weaponIdNum);
}

std::string CollectionModule::GetWeaponId(int weaponIdNum) const {
    return IdOf(GetWeaponDef(weaponIdNum));
}

const ItemDef* CollectionModule::GetItemDef(int itemIdNum) const {
    return FindByNumber(*_items, itemIdNum);
}

std::string CollectionModule::GetItemId(int itemIdNum) const {
    return IdOf(GetItemDef(itemIdNum));
}

int CollectionModule::GetItemIdNum(std::string_view itemId) const {
    return CollectionModuleUtils::GetItemIdNum(*_itemsById, itemId);
}

std::vector<const ItemDef*> CollectionModule::GetItemDefList(std::span<const std::string> itemsIdList) const {
    std::vector<const ItemDef*> items;
    for (const std::string& id : itemsIdList) {
        items.push_back(GetItemDef(id));
    }
    return items;
}

void CollectionModule::EquipItem(const std::string& itemId, const std::string& teamTag) {
    const ItemDef& item = _itemsById->At(itemId);
    if (item.Class == ItemDef::SKIN_TAG) {
        EquipOwnSkinItem(itemId, teamTag);
    } else if (item.Class == ItemDef::WEAPON_TAG) {
        // An item of any other class falls through: the state stays as it was and no action is
        // scheduled.
        EquipWeaponItem(itemId);
    }
}

void CollectionModule::EquipOwnSkinItem(const std::string& itemId, const std::string& teamTag) {
    const ItemDef& item = _itemsById->At(itemId);
    // Must come before the choice below, which would take any tag other than red for blue.
    if (teamTag != Def::RED_TEAM_TAG && teamTag != Def::BLUE_TEAM_TAG) {
        throw std::invalid_argument("There is no team '" + teamTag + "'");
    }
    CharacterSkin& skin = teamTag == Def::RED_TEAM_TAG ? State.RedTeamSkin : State.BlueTeamSkin;
    const ItemDef* worn = FindAmong(skin.EquippedItems, &ItemDef::SubClass, item.SubClass);
    // Comparing addresses is enough, since both rows come from _itemsById. Putting on a second
    // item of a sub-class removes the first and appends the new one; putting on the item already
    // worn leaves the list and its order alone.
    if (worn != &item) {
        if (worn) {
            IdLists::RemoveFirst(skin.EquippedItems, worn->Id);
        }
        skin.EquippedItems.push_back(item.Id);
    }
    // With the tag set, the skin is no longer empty, so FillInDefaults will not replace it on a
    // later load.
    skin.CharacterId = teamTag;
    OnCharacterSkinStateChanged.Schedule();
    OnStateChanged.Schedule();
}

void CollectionModule::EquipWeaponItem(const std::string& itemId) {
    const ItemDef& item = _itemsById->At(itemId);
    // Unlike for skins, the equipped item itself is not treated apart: equipping it again removes
    // it and appends it, which moves it to the end of the list.
    if (const ItemDef* equipped = FindAmong(State.EquippedWeaponItems, &ItemDef::UserDataId, item.UserDataId)) {
        IdLists::RemoveFirst(State.EquippedWeaponItems, equipped->Id);
    }
    State.EquippedWeaponItems.push_back(item.Id);
    OnWeaponSkinStateChanged.Schedule();
    OnStateChanged.Schedule();
}

const ItemDef* CollectionModule::FindAmong(std::span<const std::string> ids, std::string ItemDef::* field,
                                           std::string_view value) const {
    for (const std::string& id : ids) {
        // An id without a row is skipped and the search goes on, so a stale entry cannot hide a
        // later match. The first match wins, and the pointer leads to the definition row, not into
        // the state.
        if (const ItemDef* item = GetItemDef(id); item && item->*field == value) {
            return item;
        }
    }
    return nullptr;
}

} // namespace kovar
