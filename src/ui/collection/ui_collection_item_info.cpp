/*
 * Shows the picked item in two stages. UpdateData runs when the selection changes: it looks up the
 * definition, fills in the texts and attaches the panel to the collection module. UpdateState then
 * decides which one of the four action groups is visible, and runs again alone when the
 * collection's state changes or a craft is confirmed. The buttons send commands or open the craft
 * popup; they don't edit the player's data themselves. The token counter at the end works on its
 * own, from the money module's event.
 */
#include "ui/collection/ui_collection_item_info.h"

#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "engine/core/console.h"
#include "foundation/localization/localization.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/collection_module.h"
#include "sharedlogic/modules/money_module.h"
#include "sharedlogic/modules/storage_module.h"
#include "ui/collection/ui_collections_screen.h"
#include "ui/collection/ui_collections_screen_state.h"
#include "ui/collection/ui_craft_confirm_popup.h"
#include "ui/design_utils.h"
#include "ui/framework/gui.h"
#include "ui/framework/widgets/ui_utils.h"

namespace kovar {
void UiCollectionItemInfo::CheckInit() {
    // The exchange sets the flag and returns its old value, so only the first call goes on. Wake,
    // OnEnable and UpdateData all come through here, which lets UpdateData be called from outside
    // before the panel has woken.
    if (std::exchange(_inited, true)) {
        return;
    }
    BuildUp();
    if (!_screenState) {
        _screenState = Object().GetComponentInParent<UiCollectionsScreenState>();
    }
    if (_craftButton) {
        _craftButton->Clicked.Subscribe(this, &UiCollectionItemInfo::OnCraftButtonClick);
    }
    if (_equipButton) {
        _equipButton->Clicked.Subscribe(this, &UiCollectionItemInfo::EquipItem);
    }
}

void UiCollectionItemInfo::OnEnable() {
    CheckInit();
    // The selection may have changed while the panel was off and not subscribed, so it is read
    // again before listening resumes.
    UpdateData();
    if (_screenState) {
        _screenState->onSelectedItemChanged.Subscribe(this, &UiCollectionItemInfo::UpdateData);
    }
}

void UiCollectionItemInfo::OnDisable() {
    if (_screenState) {
        _screenState->onSelectedItemChanged.Unsubscribe(this);
    }
    // Needs no counterpart in OnEnable: UpdateData turns this listening on again when an item is
    // picked.
    ListenToCollection(false);
}

void UiCollectionItemInfo::ListenToCollection(bool on) {
    const Handle<CollectionModule> collection = _sharedLogic ? _sharedLogic->GetModule<CollectionModule>() : nullptr;
    if (!collection) {
        return;
    }
    // Removed in both cases, so repeated calls with true still leave one subscription.
    collection->OnStateChanged.Unsubscribe(this);
    if (on) {
        collection->OnStateChanged.Subscribe(this, &UiCollectionItemInfo::UpdateState);
    }
}

void UiCollectionItemInfo::UpdateData() {
    CheckInit();
    // A missing screen state, selection or definition table all end as null, which the panel
    // treats as nothing picked.
    _data =
        _screenState && _screenState->selectedItemId && _defs ? _defs->Find(*_screenState->selectedItemId) : nullptr;
    // Turned on again only at the end, so with nothing picked the panel stays detached from the
    // collection.
    ListenToCollection(false);
    SetShown(_view, _data != nullptr);
    SetShown(_hintGO, _data == nullptr);
    if (!_data) {
        return;
    }
    if (_nameTF) {
        _nameTF->Text = _localization->Get(_data->Name);
    }
    if (_descriptionTF) {
        _descriptionTF->Text = _localization->Get(_data->Description);
    }
    if (_rarityTF) {
        _rarityTF->Text = _localization->Get(DesignUtils::RarityToLocalizationKey(_data->Rarity));
        _rarityTF->Tint = DesignUtils::RarityToColor(_data->Rarity);
    }
    UpdateState();
    ListenToCollection(true);
}

void UiCollectionItemInfo::UpdateState() {
    // All groups are hidden first. Each path below shows at most one, and a missing item or module
    // leaves none.
    for (const Handle<SceneObject>& group : {_lockedGO, _craftGO, _equipGO, _equippedGO}) {
        SetShown(group, false);
    }
    const Handle<StorageModule> storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>() : nullptr;
    const Handle<CollectionModule> collection = _sharedLogic ? _sharedLogic->GetModule<CollectionModule>() : nullptr;
    if (!_data || !storage || !collection) {
        return;
    }
    // Ownership is tested before Craftable, so an owned item that could be crafted offers
    // equipping and not its price.
    if (storage->UserHasItem(_data->Id)) {
        const bool equipped = collection->IsItemEquipped(_data, _screenState ? _screenState->Team() : "");
        SetShown(equipped ? _equippedGO : _equipGO, true);
        return;
    }
    if (_data->Craftable) {
        if (_craftPriceTF) {
            // Without the money module the balance counts as 0, so any positive price gets the
            // locked tint. The price itself is affordable: at a price of 100, a balance of 100
            // gives the normal tint and 99 the locked one.
            const int balance = _moneyModule ? _moneyModule->Tokens() : 0;
            _craftPriceTF->Text = std::to_string(_data->CraftingPriceInTokens);
            _craftPriceTF->Tint = balance < _data->CraftingPriceInTokens ? _priceTextLocked : _priceTextNormal;
        }
        SetShown(_craftGO, true);
        return;
    }
    SetShown(_lockedGO, true);
}

void UiCollectionItemInfo::EquipItem() {
    if (_data && _screenState) {
        // Only sends the command. The groups are not switched here; that is left to UpdateState,
        // which listens to the collection's OnStateChanged.
        SharedLogicCommand::CollectionModule::EquipItem(_data->Id, _screenState->Team());
    }
}

void UiCollectionItemInfo::DebugUnlock() {
    const Handle<StorageModule> storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>() : nullptr;
    if (!_data || !storage) {
        return;
    }
    if (storage->UserHasItem(_data->Id)) {
        Console::Error("Already unlocked item id = {}", _data->Id);
    } else {
        SharedLogicCommand::StorageModule::DebugUnlockItem(_data->Id);
    }
    // Called directly because the panel listens to the collection and not to the storage, where
    // ownership is kept.
    UpdateState();
}

void UiCollectionItemInfo::OnCraftButtonClick() {
    if (!_data || !_gui) {
        return;
    }
    const Handle<UiCraftConfirmPopup> popup = _gui->Show<UiCraftConfirmPopup>(GuiScreenType::Overlay, false);
    if (!popup) {
        return;
    }
    popup->SetData(*_data);
    popup->onCraftConfirmed.Subscribe(this, &UiCollectionItemInfo::OnCraftConfirmed);
    if (screen) {
        screen->dialogWindow = &popup->Object();
    }
}

void UiCollectionItemInfo::OnCraftConfirmed() {
    // Reads ownership and balance again, as the panel subscribes to neither the storage nor the
    // tokens.
    UpdateState();
}

void UiMoneyAmount::Wake() {
    BuildUp();
    if (_moneyModule) {
        _moneyModule->OnTokensChanged.Subscribe(this, &UiMoneyAmount::OnAmountChanged);
    }
    // The event only tells of changes, so the first amount is written here. The subscription lasts
    // until OnDestroy, which keeps the label current while the component is disabled.
    OnAmountChanged();
}

void UiMoneyAmount::OnDestroy() {
    if (_moneyModule) {
        _moneyModule->OnTokensChanged.Unsubscribe(this);
    }
}

void UiMoneyAmount::OnAmountChanged() {
    if (_amountTF && _moneyModule) {
        _amountTF->Text = std::to_string(_moneyModule->Tokens());
    }
}

} // namespace kovar
