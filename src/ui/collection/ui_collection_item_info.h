#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"

namespace kovar {

class Button;
class Gui;
class ILocalization;
class ISharedLogic;
class Label;
class MoneyModule;
class UiCollectionsScreen;
class UiCollectionsScreenState;

/// The panel of the picked item: its name, description and rarity, and what can be done with it. An owned item is
/// equipped or can be; one that can be crafted shows its price; any other is only found in cases.
class UiCollectionItemInfo final : public Component, public Injectable {
public:
    Handle<UiCollectionsScreenState> _screenState;
    /// Hidden while nothing is picked.
    Handle<SceneObject> _view;
    /// Shown while nothing is picked.
    Handle<SceneObject> _hintGO;
    Handle<UiCollectionsScreen> screen;
    Handle<Label> _nameTF;
    Handle<Label> _descriptionTF;
    Handle<Label> _rarityTF;
    Handle<Label> _craftPriceTF;
    Handle<SceneObject> _lockedGO;
    Handle<SceneObject> _craftGO;
    Handle<SceneObject> _equipGO;
    Handle<SceneObject> _equippedGO;
    Handle<Button> _craftButton;
    Handle<Button> _equipButton;
    Color _priceTextNormal = Colors::White;
    Color _priceTextLocked = Colors::Red;

    const ItemDef* data() const { return _data; }

    void UpdateData();
    void UpdateState();
    void EquipItem();
    void DebugUnlock();
    void OnCraftButtonClick();
    void OnCraftConfirmed();

protected:
    void Wake() override { CheckInit(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckInit();
    void ListenToCollection(bool on);

    Dependency<ILocalization> _localization{this};
    Dependency<DefDict<ItemDef>> _defs{this};
    Dependency<Gui> _gui{this};
    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<MoneyModule> _moneyModule{this};
    const ItemDef* _data = nullptr;
    bool _inited = false;
};

/// The player's tokens, kept up to date.
class UiMoneyAmount final : public Component, public Injectable {
public:
    Handle<Label> _amountTF;

    void OnAmountChanged();

protected:
    void Wake() override;
    void OnDestroy() override;

private:
    Dependency<MoneyModule> _moneyModule{this};
};

} // namespace kovar
