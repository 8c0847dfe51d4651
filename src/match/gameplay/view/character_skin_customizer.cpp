/*
 * Changes the look of a character's parts by copying mesh and materials from item templates onto
 * the part renderers. Ids and numbers are first resolved to an item definition, and the
 * definition's sub-class then picks the part that UpdateSkinPart dresses. Dependencies are built
 * up on the first SetSkinItem call, whichever overload it is.
 */
#include "match/gameplay/view/character_skin_customizer.h"

#include "engine/core/console.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"

namespace kovar {

void CharacterSkinCustomizer::CheckInit() {
    // The overloads call one another, so the flag lets the inner calls pass straight through.
    if (!_inited) {
        BuildUp();
        _inited = true;
    }
}

std::string CharacterSkinCustomizer::ResourcePath(const ItemDef& item) {
    return fmt::format("Items/Skins/{}/{}/{}", Def::GetTeamTag(item), item.SubClass, item.Id);
}

void CharacterSkinCustomizer::SetSkin(const std::vector<std::string>& equippedItemIds) {
    for (const std::string& id : equippedItemIds) {
        SetSkinItem(std::string_view(id));
    }
}

void CharacterSkinCustomizer::SetSkinItem(std::string_view itemId) {
    CheckInit();
    if (itemId.empty()) {
        Console::Error("Can't set null or empty itemId");
        return;
    }
    const ItemDef* item = _items ? _items->Find(itemId) : nullptr;
    if (!item) {
        Console::Error("Can't set unknown itemId '{}'", itemId);
        return;
    }
    SetSkinItem(item);
}

void CharacterSkinCustomizer::SetSkinItem(int itemIdNum) {
    CheckInit();
    const ItemDef* found = nullptr;
    // The first item with the number wins, and an unknown number is ignored without the error that
    // an unknown string id logs.
    if (_itemList) {
        for (const ItemDef& item : *_itemList) {
            if (item.IdNumber == itemIdNum) {
                found = &item;
                break;
            }
        }
    }
    if (found) {
        SetSkinItem(found);
    }
}

void CharacterSkinCustomizer::SetSkinItem(const ItemDef* itemDef) {
    CheckInit();
    if (!itemDef) {
        Console::Error("Can't set null itemDef");
        return;
    }
    // An item whose sub-class has no part here changes nothing and logs nothing.
    for (CharacterSkinPart& part : _characterParts) {
        if (part.subClassTag == itemDef->SubClass) {
            UpdateSkinPart(part, *itemDef);
            return;
        }
    }
}

void CharacterSkinCustomizer::UpdateSkinPart(CharacterSkinPart& skinPart, const ItemDef& itemDef) {
    const Template build = Resources::FindTemplate(ResourcePath(itemDef));
    if (!build || !skinPart.renderer) {
        Console::Error("Can't load character skin item id '{}'", itemDef.Id);
        return;
    }
    // The item's template is only read: its mesh and materials are what the item looks like.
    SceneObject& item = Instantiate(build);
    // The instance serves only as a source, so it is switched off at once and destroyed below even
    // when it has no skinned renderer, in which case the part keeps its old look.
    item.SetActive(false);
    if (const Handle<SkinnedMeshRenderer> source = item.GetComponent<SkinnedMeshRenderer>()) {
        skinPart.renderer->SharedMesh = source->SharedMesh;
        skinPart.renderer->Materials = source->Materials;
        skinPart.renderer->ReceivesShadows = false;
    }
    Destroy(item);
}

} // namespace kovar
