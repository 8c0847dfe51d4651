/*
 * Shows an item with its price and crafts it on confirmation. SetData compares the price with the
 * token balance and switches between two layouts: a hint with confirm and cancel, or a warning
 * with back. Confirming checks the balance again, issues the commands to spend, unlock and
 * inspect, raises onCraftConfirmed and closes the dialog; Escape, cancel and back just close it.
 */
#include "ui/collection/ui_craft_confirm_popup.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "foundation/scene_helpers/sprite_atlas_utils.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/modules/money_module.h"
#include "ui/framework/gui.h"
#include "ui/framework/widgets/ui_utils.h"

namespace kovar {
void UiCollectionItemCraftView::SetData(const ItemDef* item, bool enoughMoney) {
    // Stored first, because SetData below can run UpdateData, which picks the price colour from
    // it.
    _enoughMoney = enoughMoney;
    UiCollectionItem::SetData(item);
}

void UiCollectionItemCraftView::UpdateData() {
    if (!_data) {
        return;
    }
    if (_labelTF) {
        _labelTF->Text = _data->Name;
    }
    if (_rarityBg) {
        _rarityBg->SetRarity(_data->Rarity);
    }
    if (_priceTF) {
        _priceTF->Text = std::to_string(_data->CraftingPriceInTokens);
        _priceTF->Tint = _enoughMoney ? _priceTextNormal : _priceTextLocked;
    }
    if (_iconImage && _iconsAtlas) {
        _iconImage->Source = SpriteAtlasUtils::GetCachedSprite(*_iconsAtlas, _data->Icon);
    }
}

void UiCraftConfirmPopup::CheckInit() {
    // SetData may come before Wake; the flag keeps the clicks from being subscribed twice.
    if (std::exchange(_inited, true)) {
        return;
    }
    BuildUp();
    if (confirmButton) {
        confirmButton->Clicked.Subscribe(this, &UiCraftConfirmPopup::OnClickConfirm);
    }
    for (const Handle<Button>& close : {cancelButton, backButton}) {
        if (close) {
            close->Clicked.Subscribe(this, &UiCraftConfirmPopup::OnClickClose);
        }
    }
}

int UiCraftConfirmPopup::Balance() const {
    // No money module counts as 0 tokens, so an item with a price above 0 is then too dear.
    return _moneyModule ? _moneyModule->Tokens() : 0;
}

void UiCraftConfirmPopup::SetData(const ItemDef& item) {
    CheckInit();
    _data = &item;
    // An exact balance suffices: at a price of 50, 50 tokens pass and 49 are short.
    const bool isShort = Balance() < item.CraftingPriceInTokens;
    SetShown(hintLabel, !isShort);
    for (const Handle<Button>& button : {confirmButton, cancelButton}) {
        if (button) {
            button->Object().SetActive(!isShort);
        }
    }
    SetShown(warningLabel, isShort);
    if (backButton) {
        backButton->Object().SetActive(isShort);
    }
    if (_itemCraftView) {
        _itemCraftView->SetData(&item, !isShort);
    }
}

void UiCraftConfirmPopup::Update() {
    if (Input::WentDown(KeyCode::Escape)) {
        Input::Consume(KeyCode::Escape);
        OnClickClose();
    }
}

void UiCraftConfirmPopup::OnClickClose() {
    if (_gui) {
        _gui->Close(&Object());
    }
}

void UiCraftConfirmPopup::OnClickConfirm() {
    TryCraft();
    // Closes even when TryCraft refused.
    OnClickClose();
}

void UiCraftConfirmPopup::TryCraft() {
    if (!_data) {
        return;
    }
    // Checked anew, as the balance may have changed since SetData chose the layout.
    if (Balance() < _data->CraftingPriceInTokens) {
        Console::Warning("Не хватает деняк");
        return;
    }
    SharedLogicCommand::MoneyModule::SpendTokens(_data->CraftingPriceInTokens);
    SharedLogicCommand::StorageModule::UnlockItem(_data->Id);
    SharedLogicCommand::StorageModule::InspectItem(_data->Id);
    onCraftConfirmed.Raise();
}

} // namespace kovar
