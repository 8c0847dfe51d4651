/*
 * Swaps the weapon model shown under an object. A number is first resolved to an item id; the id
 * then names a template, with a default chosen by weapon type when there is none. Both entry
 * points run CheckInit first, because the lookups read injected definitions.
 */
#include "match/gameplay/view/weapon_customizer.h"

#include "engine/core/console.h"
#include "engine/scene/resources.h"
#include "match/gameplay/view/weapon_view.h"

namespace kovar {

void WeaponCustomizer::CheckInit() {
    if (!_inited) {
        BuildUp();
        _inited = true;
    }
}

std::string WeaponCustomizer::DefaultModel(std::string_view itemId) {
    const ItemDef* item = _items ? _items->Find(itemId) : nullptr;
    if (!item) {
        return "Items/Weapons/_DefaultWeapon";
    }
    // Two lookups lead to the type: the item's UserDataId is the key of its weapon definition.
    const WeaponDef* weapon = _weapons ? _weapons->Find(item->UserDataId) : nullptr;
    if (!weapon) {
        Console::Error("Can't find on Defs weapon id '{}'", item->UserDataId);
        return "Items/Weapons/_DefaultWeapon";
    }
    switch (weapon->WeaponType) {
    case WeaponType::Primary: return "Items/Weapons/_DefaultWeaponPrimary";
    case WeaponType::Secondary: return "Items/Weapons/_DefaultWeaponSecondary";
    default: return "Items/Weapons/_DefaultWeapon";
    }
}

WeaponView* WeaponCustomizer::SetWeaponItem(std::string_view itemId) {
    CheckInit();
    // Cleared before anything can return early, so that view does not keep pointing at the model
    // being removed.
    view = {};
    // A copy, so that the loop does not walk the live child list while its members are being
    // destroyed.
    const std::vector<SceneObject*> old(Object().Children().begin(), Object().Children().end());
    for (SceneObject* child : old) {
        Destroy(*child);
    }
    if (itemId.empty()) {
        return nullptr;
    }
    Template model = Resources::FindTemplate(fmt::format("Items/Weapons/{}", itemId));
    if (!model) {
        Console::Error("Can't load weapon model item id '{}'", itemId);
        model = Resources::FindTemplate(DefaultModel(itemId));
        if (!model) {
            return nullptr;
        }
    }
    SceneObject& made = Instantiate(model, _container ? _container.Get() : &Object());
    view = made.GetComponent<WeaponView>();
    return view.Get();
}

WeaponView* WeaponCustomizer::SetWeaponItem(int itemIdNum) {
    CheckInit();
    if (_itemList) {
        for (const ItemDef& item : *_itemList) {
            if (item.IdNumber == itemIdNum) {
                return SetWeaponItem(item.Id);
            }
        }
    }
    // A number that matches no item passes an empty id, which clears the model.
    return SetWeaponItem(std::string_view());
}

} // namespace kovar
