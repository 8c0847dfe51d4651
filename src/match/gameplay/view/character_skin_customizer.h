#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"

#include <string>
#include <string_view>
#include <vector>

namespace kovar {

class SkinnedMeshRenderer;

/// One dressable part of a character model, and the item sub-class that dresses it.
struct CharacterSkinPart {
    std::string subClassTag;
    Handle<SkinnedMeshRenderer> renderer;
};

/// Dresses a character model in skin items: each item's mesh and materials, from its template at
/// "Items/Skins/<team tag>/<sub-class>/<item id>", go onto the first part of its sub-class.
class CharacterSkinCustomizer final : public Component, public Injectable {
public:
    std::vector<CharacterSkinPart> _characterParts;

    /// Dresses each in turn.
    void SetSkin(const std::vector<std::string>& equippedItemIds);
    void SetSkinItem(std::string_view itemId);
    void SetSkinItem(int itemIdNum);
    void SetSkinItem(const ItemDef* itemDef);
    void UpdateSkinPart(CharacterSkinPart& skinPart, const ItemDef& itemDef);

    static std::string ResourcePath(const ItemDef& item);

private:
    void CheckInit();

    Dependency<DefDict<ItemDef>> _items{this};
    Dependency<DefList<ItemDef>> _itemList{this};
    bool _inited = false;
};

} // namespace kovar
