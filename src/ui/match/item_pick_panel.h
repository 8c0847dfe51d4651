#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/event.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"

#include <vector>

namespace kovar {

class HUDData;
class ILocalization;
class ImageView;
class Label;
class SpritesDatabase;
enum class Rarity;
struct ItemDef;

class ItemPickButton;
/// Raised with the button that was clicked.
using ItemPickButtonEvent = Event<ItemPickButton&>;

/// One weapon on offer in the pick-up panel. It looks empty while it is not interactable, and then a click does
/// nothing.
class ItemPickButton final : public Component {
public:
    Handle<ImageView> iconImage;
    Handle<SceneObject> groupEmpty;
    Handle<SceneObject> groupInteractible;
    Handle<ImageView> ratityBackground;
    Handle<Label> label;
    ItemPickButtonEvent onClick;

    void SetIcon(SpritePtr sprite);
    void SetRarity(Rarity rarity);
    void SetName(std::string name);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// What the engine button on it calls.
    void Click();

private:
    void Wake() override;

    bool interactable = false;
};

/// Lists the weapons that dead players left within reach, and picks the one tapped. With none in reach it shows one
/// empty button.
class ItemPickPanel final : public Component, public Injectable {
public:
    /// Where item icons are looked up by name; without it the buttons have no icon.
    Handle<SpritesDatabase> iconsAtlas;
    std::vector<Handle<ItemPickButton>> buttons;

private:
    void Wake() override;
    void Update() override;
    void HideAll();
    void OnClickPickButton(ItemPickButton& button);
    const ItemDef* FindItem(int idNumber) const;

    Dependency<HUDData> _hudData{this};
    Dependency<DefList<ItemDef>> _itemDefs{this};
    Dependency<ILocalization> _localization{this};
};

} // namespace kovar
