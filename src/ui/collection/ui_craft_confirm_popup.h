#pragma once

#include "engine/canvas/sprite_atlas.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "foundation/injection/dependency.h"
#include "ui/collection/ui_collection_items.h"

namespace kovar {

class Button;
class Gui;
class MoneyModule;

/// The item in the craft dialog, with its price in the colour of whether the player can pay it.
class UiCollectionItemCraftView final : public UiCollectionItem {
public:
    SpriteAtlasPtr _iconsAtlas;
    Handle<ImageView> _iconImage;
    Handle<UiCollectionItemBgRarity> _rarityBg;
    Handle<Label> _labelTF;
    Handle<Label> _priceTF;
    Color _priceTextNormal = Colors::White;
    Color _priceTextLocked = Colors::Red;

    void SetData(const ItemDef* item, bool enoughMoney);

protected:
    void UpdateData() override;

private:
    bool _enoughMoney = false;
};

/// Asks before an item is crafted for its price in tokens, or says that the tokens do not suffice. It is destroyed
/// when it closes.
class UiCraftConfirmPopup final : public Component, public Injectable {
public:
    Handle<UiCollectionItemCraftView> _itemCraftView;
    Handle<SceneObject> hintLabel;
    Handle<SceneObject> warningLabel;
    Handle<Button> confirmButton;
    Handle<Button> cancelButton;
    Handle<Button> backButton;

    /// After the item has been crafted.
    Event<> onCraftConfirmed;

    void SetData(const ItemDef& item);
    void OnClickClose();
    void OnClickConfirm();
    void TryCraft();

protected:
    void Wake() override { CheckInit(); }
    void Update() override;

private:
    void CheckInit();
    int Balance() const;

    Dependency<MoneyModule> _moneyModule{this};
    Dependency<Gui> _gui{this};
    const ItemDef* _data = nullptr;
    bool _inited = false;
};

} // namespace kovar
