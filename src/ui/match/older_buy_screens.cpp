/*
 * Fills two columns with a button per weapon definition and turns a click into a purchase request.
 * Each WeaponButton keeps its own copy of a definition and raises OnClick with it;
 * BuyWeaponsScreen then sends the weapon's id and writes its name. The category screen is separate
 * and only switches containers.
 */
#include "ui/match/older_buy_screens.h"

#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "foundation/localization/localization.h"
#include "match/net/global_events.h"

namespace kovar {

void WeaponButton::Wake() {
    BuildUp();
    if (_button) {
        // Reads the definition at the moment of the click, so a later SetWeaponDef also changes
        // what is reported.
        _button->Clicked.Subscribe(this, [this] { OnClick.RaiseGuarded(_weaponDef); });
    }
}

void WeaponButton::SetWeaponDef(const WeaponDef& weapon) {
    _weaponDef = weapon;
    if (_label) {
        _label->Text = _localization ? _localization->Get(weapon.LocalizationKey) : weapon.LocalizationKey;
    }
}

void BuyWeaponsScreen::Start() {
    BuildUp();
    if (!buttonTemplate || !_weaponDefs) {
        return;
    }
    for (const WeaponDef& weapon : *_weaponDefs) {
        // Whatever is not primary goes to the second column, so a grenade lands beside the
        // secondaries. A missing column skips only its own weapons.
        const Handle<RectTransform>& column =
            weapon.WeaponType == WeaponType::Primary ? primaryWeapons : secondaryWeapons;
        if (!column) {
            continue;
        }
        SceneObject& copy = Instantiate(buttonTemplate, &column->Object());
        copy.SetActive(true);
        copy.SetLocalPosition({});
        copy.SetLocalScale(Vec3(1));
        if (const Handle<WeaponButton> button = copy.GetComponent<WeaponButton>()) {
            button->SetWeaponDef(weapon);
            button->OnClick.Subscribe(this, &BuyWeaponsScreen::OnClickWeapon);
        }
    }
}

void BuyWeaponsScreen::OnClickWeapon(const WeaponDef& def) {
    auto buy = BuyWeapon::Create();
    buy.WeaponId = def.IdNumber;
    buy.Free = false;
    buy.Send();
    // Written at once, without waiting for an answer to the request: it names the last weapon
    // clicked, not one known to be bought.
    const Handle<Label>& name = def.WeaponType == WeaponType::Primary ? _primaryName : _secondaryName;
    if (name) {
        name->Text = _localization ? _localization->Get(def.LocalizationKey) : def.LocalizationKey;
    }
}

bool BuyWeaponsChooseCategoryScreen::CategoriesActive() const {
    return _categoriesContainer && _categoriesContainer->IsActiveSelf();
}

// The two pairs are always set to opposite states; a container that is not set is passed over.
void BuyWeaponsChooseCategoryScreen::SetCategoriesActive(bool active) {
    for (const Handle<SceneObject>& object : {_menuHeaderMainContainer, _categoriesContainer}) {
        if (object) {
            object->SetActive(active);
        }
    }
    for (const Handle<SceneObject>& object : {_menuHeaderSubContainer, _weaponsContainer}) {
        if (object) {
            object->SetActive(!active);
        }
    }
}

} // namespace kovar
