/*
 * Fills the tiles of the collection grid and keeps each in step with the player's items. SetData
 * stores a definition and calls UpdateData, which shows the tile as owned or locked and picks the
 * one event it waits for next: an unowned tile waits for the storage to change, an owned one for
 * its equipment to change. The skin and weapon tiles differ only in how they answer IsEquipped and
 * in which collection event SubscribeEquipEvent uses. Turning a tile's toggle on also marks its
 * item as inspected.
 */
#include "ui/collection/ui_collection_items.h"

#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "foundation/scene_helpers/sprite_atlas_utils.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/collection_module.h"
#include "sharedlogic/modules/storage_module.h"
#include "ui/collection/ui_collections_screen_state.h"
#include "ui/framework/widgets/ui_toggle.h"
#include "ui/framework/widgets/ui_utils.h"

namespace kovar {
void UiCollectionItemBgRarity::SetRarity(Rarity rarity) {
    const auto pair = std::ranges::find(_rarityColors, rarity, &RarityColorPair::rarity);
    // A rarity without an entry in the table gets the empty colour, so a tile can't keep the tint
    // of the item it showed before. With duplicate entries the first one counts.
    if (pair == _rarityColors.end()) {
        SetEmpty();
    } else if (_target) {
        _target->Tint = pair->color;
    }
}

void UiCollectionItemBgRarity::SetEmpty() {
    if (_target) {
        _target->Tint = _emptyColor;
    }
}

void UiCollectionItem::SetData(const ItemDef* item) {
    // Compares pointers, so giving a tile the definition it already has refreshes nothing; changes
    // in ownership or equipment reach it through its subscriptions instead.
    if (item != _data) {
        _data = item;
        UpdateData();
    }
}

void UiCollectionOwnedItem::CheckInit() {
    // Only the first call goes on. UpdateData starts with it, because the injected logic and the
    // screen state must be in place before the tile reads them.
    if (std::exchange(_inited, true)) {
        return;
    }
    BuildUp();
    if (!_screenState) {
        _screenState = Object().GetComponentInParent<UiCollectionsScreenState>();
    }
    if (_toggle) {
        _toggle->OnValueChanged.Subscribe(this, &UiCollectionOwnedItem::OnSelectionChanged);
    }
    // The look until there is an item: UpdateData returns early without a definition or storage
    // and leaves these as they are.
    SetShown(_equippedGO, false);
    SetShown(_lockedGO, true);
    SetShown(_selectedGO, false);
}

void UiCollectionOwnedItem::Unsubscribe() {
    if (const Handle<StorageModule> storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>() : nullptr) {
        storage->OnItemsChanged.Unsubscribe(this);
    }
    SubscribeEquipEvent(false);
}

void UiCollectionOwnedItem::OnDestroy() {
    if (_sharedLogic) {
        Unsubscribe();
    }
}

void UiCollectionOwnedItem::UpdateData() {
    CheckInit();
    const Handle<StorageModule> storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>() : nullptr;
    if (!_data || !storage) {
        return;
    }
    if (_labelTF) {
        _labelTF->Text = _data->Name;
    }
    const bool owned = storage->UserHasItem(_data->Id);
    const bool inspected = storage->UserHasInspectedItem(_data->Id);
    // Drops both subscriptions before one is chosen again, since the tile may have changed its
    // item or just become owned. In the second case this runs inside the OnItemsChanged call
    // itself, so that event must allow a listener to leave while it is being raised.
    Unsubscribe();
    if (owned) {
        if (_rarityBg) {
            _rarityBg->SetRarity(_data->Rarity);
        }
        SetShown(_uninspectedStamp, !inspected);
        SubscribeEquipEvent(true);
        // Comes before the attempt to select, so the equipped mark is already right when the
        // toggle turns on.
        UpdateSkinState();
        TrySelectAsFirstEquipped();
    } else {
        if (_rarityBg) {
            _rarityBg->SetEmpty();
        }
        SetShown(_uninspectedStamp, false);
        // The tile turns into an owned one as soon as the item arrives.
        storage->OnItemsChanged.Subscribe(this, &UiCollectionOwnedItem::UpdateData);
    }
    SetShown(_lockedGO, !owned);
    if (_iconImage && _iconsAtlas) {
        _iconImage->Source = SpriteAtlasUtils::GetCachedSprite(*_iconsAtlas, _data->Icon);
    }
}

void UiCollectionOwnedItem::UpdateSkinState() {
    const Handle<StorageModule> storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>() : nullptr;
    if (!_data || !storage) {
        return;
    }
    SetShown(_equippedGO, IsEquipped());
    // Read again here because this also runs on its own from the equip event, without UpdateData.
    SetShown(_uninspectedStamp, !storage->UserHasInspectedItem(_data->Id));
}

void UiCollectionOwnedItem::TrySelectAsFirstEquipped() {
    // Acts only while nothing is selected, so a tile that refreshes later doesn't override the
    // player's pick.
    if (_screenState && !_screenState->selectedItemId && IsEquipped() && _toggle) {
        _toggle->SetOn(true);
    }
}

void UiCollectionOwnedItem::OnSelectionChanged(bool selected) {
    SetShown(_selectedGO, selected);
    const Handle<StorageModule> storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>() : nullptr;
    // The command goes out only for an item not yet inspected; selecting it again later sends
    // nothing. The stamp is hidden at once, without waiting for an event.
    if (selected && _data && storage && !storage->UserHasInspectedItem(_data->Id)) {
        SharedLogicCommand::StorageModule::InspectItem(_data->Id);
        SetShown(_uninspectedStamp, false);
    }
}

bool UiCollectionSkinItem::IsEquipped() const {
    const Handle<CollectionModule> collection = _sharedLogic ? _sharedLogic->GetModule<CollectionModule>() : nullptr;
    // Outfits are worn per team, so the same item can be equipped for one team and not for the
    // other. Without a screen state the team is unknown and the answer is false.
    return _data && collection && _screenState && collection->IsOwnSkinItemEquipped(_data->Id, _screenState->Team());
}

void UiCollectionSkinItem::SubscribeEquipEvent(bool on) {
    const Handle<CollectionModule> collection = _sharedLogic ? _sharedLogic->GetModule<CollectionModule>() : nullptr;
    if (!collection) {
        return;
    }
    // Removed for both values of `on`, so a repeated true doesn't make UpdateSkinState run twice
    // for one event.
    collection->OnCharacterSkinStateChanged.Unsubscribe(this);
    if (on) {
        collection->OnCharacterSkinStateChanged.Subscribe(this, &UiCollectionSkinItem::UpdateSkinState);
    }
}

bool UiCollectionWeaponItem::IsEquipped() const {
    const Handle<CollectionModule> collection = _sharedLogic ? _sharedLogic->GetModule<CollectionModule>() : nullptr;
    // Unlike the skin tile this asks without a team, so it needs no screen state.
    return _data && collection && collection->IsWeaponItemEquipped(_data->Id);
}

void UiCollectionWeaponItem::SubscribeEquipEvent(bool on) {
    const Handle<CollectionModule> collection = _sharedLogic ? _sharedLogic->GetModule<CollectionModule>() : nullptr;
    if (!collection) {
        return;
    }
    // Uses the weapon event, so a change of outfit does not refresh the weapon tiles.
    collection->OnWeaponSkinStateChanged.Unsubscribe(this);
    if (on) {
        collection->OnWeaponSkinStateChanged.Subscribe(this, &UiCollectionWeaponItem::UpdateSkinState);
    }
}

} // namespace kovar
