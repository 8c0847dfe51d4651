#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/definitions/weapon_def.h"

#include <string_view>

namespace kovar {

class WeaponView;

/// Shows the model of a weapon skin item, loaded from "Items/Weapons/<item id>", or a default model when the item has
/// none.
class WeaponCustomizer final : public Component, public Injectable {
public:
    /// Where the model goes; left empty, this object.
    Handle<SceneObject> _container;

    /// Empty clears the model. Returns the model's view, or none.
    WeaponView* SetWeaponItem(std::string_view itemId);
    WeaponView* SetWeaponItem(int itemIdNum);
    /// The view of the model now shown.
    Handle<WeaponView> view;

    void CheckInit();

private:
    std::string DefaultModel(std::string_view itemId);

    Dependency<DefDict<ItemDef>> _items{this};
    Dependency<DefList<ItemDef>> _itemList{this};
    Dependency<DefDict<WeaponDef>> _weapons{this};
    bool _inited = false;
};

} // namespace kovar
