/*
 * Declares the player's equipment: a skin for each of the two teams and one list of weapon items,
 * all kept as item ids. Queries turn these ids into definition rows or item numbers, using
 * definitions that are injected as dependencies. Commands change the ids and then schedule actions
 * to tell listeners. Defaults are filled in whenever the state is made or loaded, so the queries
 * can normally count on tagged skins.
 */
#pragma once

#include "sharedlogic/core/shared_logic_module.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "sharedlogic/modules/character_skin.h"

namespace kovar {

struct CollectionModuleState {
    /// Carried along, and otherwise unused.
    std::optional<std::vector<std::string>> UnreadItems;
    // Stays without a CharacterId until FillInDefaults or an equip command sets it; that missing
    // tag is what marks the skin as not yet set up.
    CharacterSkin RedTeamSkin;
    CharacterSkin BlueTeamSkin;
    /// At most one for each weapon.
    std::vector<std::string> EquippedWeaponItems;

    KOVAR_FIELDS(UnreadItems, RedTeamSkin, BlueTeamSkin, EquippedWeaponItems)
};

/// What the player wears and how his weapons look. Whether he owns what he equips is for the screens to check.
///
/// Where a query finds nothing it gives null, an empty id or -1. An equipped item whose row is gone is passed over.
class CollectionModule final : public SharedLogicModule<CollectionModuleState> {
public:
    std::vector<std::string_view> Queries() const override {
        return {
            "CharacterSkin GetOwnCharacterSkin(std::string_view teamTag)",
            "bool IsOwnSkinItemEquipped(std::string_view itemId, std::string_view teamTag)",
            "std::string GetOwnEquippedSkinItemId(std::string_view subClassTag, std::string_view teamTag)",
            "std::string GetEquippedSkinItemId(const CharacterSkin& skin, std::string_view subClassTag)",
            "bool IsWeaponItemEquipped(std::string_view itemId)",
            "std::string GetOwnEquippedWeaponItemId(std::string_view weaponId)",
            "int GetOwnEquippedWeaponItemIdNum(std::string_view weaponId)",
            "int GetOwnEquippedWeaponItemIdNum(int weaponIdNum)",
            "std::vector<const ItemDef*> GetOwnEquippedWeaponItemDefList()",
            "bool IsItemEquipped(std::string_view itemId, std::string_view teamTag)",
            "bool IsItemEquipped(const ItemDef* item, std::string_view teamTag)",
            "const WeaponDef* GetWeaponDef(int weaponIdNum)",
            "std::string GetWeaponId(int weaponIdNum)",
            "const ItemDef* GetItemDef(std::string_view itemId)",
            "const ItemDef* GetItemDef(int itemIdNum)",
            "std::string GetItemId(int itemIdNum)",
            "int GetItemIdNum(std::string_view itemId)",
            "std::vector<const ItemDef*> GetItemDefList(std::span<const std::string> itemsIdList)",
        };
    }

    using SharedLogicModule::SharedLogicModule;

    // Scheduled by EquipOwnSkinItem, even when the item was already worn, so a listener cannot
    // take it as proof of a difference.
    ScheduledAction<> OnCharacterSkinStateChanged{ScheduledActionCaller()};
    ScheduledAction<> OnWeaponSkinStateChanged{ScheduledActionCaller()};
    // Scheduled along with either of the two actions above. A listener that subscribes to this one
    // and to a specific one hears of the same change twice.
    ScheduledAction<> OnStateChanged{ScheduledActionCaller()};

    // Both overrides end by filling in defaults. Any further way of replacing the whole state
    // needs the same step.
    void MakeDefaultState() override;
    void SetSerializedState(ByteView bytes) override;

    CharacterSkin GetOwnCharacterSkin(std::string_view teamTag) const;
    bool IsOwnSkinItemEquipped(std::string_view itemId, std::string_view teamTag) const;
    std::string GetOwnEquippedSkinItemId(std::string_view subClassTag, std::string_view teamTag) const;
    // Takes any skin, not just the player's own, and reads nothing from State.
    std::string GetEquippedSkinItemId(const CharacterSkin& skin, std::string_view subClassTag) const;

    bool IsWeaponItemEquipped(std::string_view itemId) const;
    std::string GetOwnEquippedWeaponItemId(std::string_view weaponId) const;
    int GetOwnEquippedWeaponItemIdNum(std::string_view weaponId) const;
    int GetOwnEquippedWeaponItemIdNum(int weaponIdNum) const;
    std::vector<const ItemDef*> GetOwnEquippedWeaponItemDefList() const;

    bool IsItemEquipped(std::string_view itemId, std::string_view teamTag) const;
    // The other overload looks up the row and calls this one, so null is accepted here and means
    // not equipped.
    bool IsItemEquipped(const ItemDef* item, std::string_view teamTag) const;

    const WeaponDef* GetWeaponDef(int weaponIdNum) const;
    std::string GetWeaponId(int weaponIdNum) const;
    // Looks up by id in the dictionary, while the overload for numbers walks the list; prefer the
    // id where both are at hand.
    const ItemDef* GetItemDef(std::string_view itemId) const { return _itemsById->Find(itemId); }
    const ItemDef* GetItemDef(int itemIdNum) const;
    std::string GetItemId(int itemIdNum) const;
    int GetItemIdNum(std::string_view itemId) const;
    /// With null in the place of an id that has no row.
    std::vector<const ItemDef*> GetItemDefList(std::span<const std::string> itemsIdList) const;

    // Commands.
    void EquipItem(const std::string& itemId, const std::string& teamTag);
    // Throws std::invalid_argument for a tag that is neither team's, before anything is changed.
    // EquipItem passes its tag on to here for skin items only, so for a weapon item the tag is not
    // checked.
    void EquipOwnSkinItem(const std::string& itemId, const std::string& teamTag);
    void EquipWeaponItem(const std::string& itemId);

private:
    // Touches only the parts that are still empty, so calling it again changes nothing that the
    // player has chosen.
    void FillInDefaults();
    // The first item among `ids` whose `field` equals `value`, or null. The member pointer lets
    // one search serve both skins, by SubClass, and weapons, by UserDataId.
    const ItemDef* FindAmong(std::span<const std::string> ids, std::string ItemDef::* field,
                             std::string_view value) const;

    // The list serves walks over all items and searches by number, the dictionary below lookups by
    // id.
    Dependency<DefList<ItemDef>> _items{this};
    Dependency<DefDict<ItemDef>> _itemsById{this};
    Dependency<DefList<WeaponDef>> _weapons{this};
};

} // namespace kovar
