#pragma once

// An earlier, simpler weapon chooser and the parts of a menu that was never finished. Nothing shows or drives them:
// a scene or template may carry them, and they do what their comments say.

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/weapon_def.h"

#include <map>
#include <vector>

namespace kovar {

class Button;
class CollectionModule;
class GameModeBombDefuseController;
class HUDData;
class IGui;
class ILocalization;
class Label;
class RectTransform;
class SignalBus;
class WeaponPurchaseSave;
class WeaponShopCategoryButton;
class WeaponShopInventorySlot;
class WeaponShopItemButton;

/// A button that names a weapon and tells which one was clicked.
class WeaponButton final : public Component, public Injectable {
public:
    Handle<Button> _button;
    Handle<Label> _label;
    Event<const WeaponDef&> OnClick;

    const WeaponDef& GetWeaponDef() const { return _weaponDef; }
    /// Writes the weapon's name into the label.
    void SetWeaponDef(const WeaponDef& weapon);

private:
    void Wake() override;

    Dependency<ILocalization> _localization{this};
    WeaponDef _weaponDef;
};

/// Two columns of weapon buttons, primaries and the rest, made from a template; a click buys the weapon for nobody in
/// particular and shows its name under the column.
class BuyWeaponsScreen final : public Component, public Injectable {
public:
    /// Makes one button: an object with a WeaponButton.
    Template buttonTemplate;
    Handle<RectTransform> primaryWeapons;
    Handle<RectTransform> secondaryWeapons;
    Handle<Label> _primaryName;
    Handle<Label> _secondaryName;

    void OnClickWeapon(const WeaponDef& def);

private:
    void Start() override;

    Dependency<DefList<WeaponDef>> _weaponDefs{this};
    Dependency<ILocalization> _localization{this};
};

/// The list of a category's weapons; nothing raises its event.
class BuyWeaponsList final : public Component {
public:
    Event<const WeaponDef&> OnWeaponSelected;
    std::vector<const WeaponDef*> target;
    Template weaponButtonTemplate;
    std::vector<Handle<WeaponShopItemButton>> _weaponButtons;
};

/// The category page of the unfinished menu: it only switches between its header and categories and its weapons.
class BuyWeaponsChooseCategoryScreen final : public Component, public Injectable {
public:
    Handle<Label> _moneyAmount;
    std::vector<Handle<WeaponShopCategoryButton>> _buttons;
    Handle<SceneObject> _menuHeaderMainContainer;
    Handle<SceneObject> _menuHeaderSubContainer;
    Handle<SceneObject> _categoriesContainer;
    Handle<SceneObject> _weaponsContainer;
    Handle<BuyWeaponsList> _weaponsListView;
    Handle<Button> _backButton;
    Handle<Button> _closeButton;
    Handle<Button> _rebuyButton;
    Handle<Button> _autobuyButton;
    Handle<WeaponPurchaseSave> weaponSave;
    std::vector<const WeaponDef*> Weapons;

    /// Whether the categories are shown.
    bool CategoriesActive() const;
    /// The main header with the categories, or the sub-header with the weapons.
    void SetCategoriesActive(bool active);

private:
    void Wake() override { BuildUp(); }

    Dependency<HUDData> _hudData{this};
    Dependency<DefList<WeaponDef>> _weaponDefs{this};
    Dependency<IGui> _gui{this};
    Dependency<SignalBus> signalBus{this};
    Dependency<CollectionModule> _collectionModule{this};
    Dependency<GameModeBombDefuseController> gameModeBombDefuseController{this};
};

/// The inventory strip of the unfinished menu: a slot a weapon type, none made yet.
class WeaponShopInventoryList final : public Component, public Injectable {
public:
    Template _slotTemplate;
    std::map<WeaponType, Handle<WeaponShopInventorySlot>> slots;
    std::vector<WeaponType> WeaponTypes{WeaponType::Secondary, WeaponType::Primary, WeaponType::Grenade};

private:
    void Wake() override { BuildUp(); }

    Dependency<HUDData> _hudData{this};
};

} // namespace kovar
