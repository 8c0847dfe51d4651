/*
 * Shows the weapon drops within the player's reach as a row of buttons and picks up the one
 * clicked. Each frame the panel matches buttons to HUDData's list of drops by position, and a
 * click uses the same position to find its drop again, so both sides must keep the same order. A
 * button knows nothing of drops: it shows what it is given and raises onClick while it is
 * interactable.
 */
#include "ui/match/item_pick_panel.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "foundation/localization/localization.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/weapons/player_weapon_drop.h"
#include "sharedlogic/definitions/item_def.h"
#include "ui/design_utils.h"
#include "ui/framework/widgets/sprites_database.h"
#include "ui/match/hud_data.h"

namespace kovar {
namespace {

void Show(ItemPickButton& button, bool shown) {
    // Update calls this for the buttons every frame, so the object is touched only when its state
    // really changes.
    if (button.Object().IsActiveSelf() != shown) {
        button.Object().SetActive(shown);
    }
}

} // namespace

void ItemPickButton::Wake() {
    if (const Handle<Button> engineButton = GetComponent<Button>()) {
        engineButton->Clicked.Subscribe(this, &ItemPickButton::Click);
    }
}

void ItemPickButton::SetIcon(SpritePtr sprite) {
    if (iconImage) {
        iconImage->Source = std::move(sprite);
    }
}

void ItemPickButton::SetRarity(Rarity rarity) {
    if (ratityBackground) {
        ratityBackground->Tint = DesignUtils::RarityToColor(rarity);
    }
}

void ItemPickButton::SetName(std::string name) {
    if (label) {
        label->Text = std::move(name);
    }
}

void ItemPickButton::SetInteractable(bool value) {
    // The empty group is the opposite of the value, so it is wrong when the two are equal: with
    // value true and the group active, it is switched off. The interactive group below is wrong
    // when they differ.
    if (groupEmpty && groupEmpty->IsActiveSelf() == value) {
        groupEmpty->SetActive(!value);
    }
    if (groupInteractible && groupInteractible->IsActiveSelf() != value) {
        groupInteractible->SetActive(value);
    }
    interactable = value;
}

void ItemPickButton::Click() {
    // The placeholder shown when there are no drops is not interactable, so clicking it raises
    // nothing.
    if (interactable) {
        onClick.Raise(*this);
    }
}

void ItemPickPanel::Wake() {
    BuildUp();
    for (const Handle<ItemPickButton>& button : buttons) {
        if (button) {
            button->onClick.Subscribe(this, &ItemPickPanel::OnClickPickButton);
            // Hidden until an Update finds something to show.
            Show(*button, false);
        }
    }
}

void ItemPickPanel::HideAll() {
    for (const Handle<ItemPickButton>& button : buttons) {
        if (button) {
            Show(*button, false);
        }
    }
}

// A linear search, run for each shown drop every frame. Null means that the definitions are not
// there or none has this id.
const ItemDef* ItemPickPanel::FindItem(int idNumber) const {
    if (!_itemDefs) {
        return nullptr;
    }
    for (const ItemDef& item : *_itemDefs) {
        if (item.IdNumber == idNumber) {
            return &item;
        }
    }
    return nullptr;
}

void ItemPickPanel::Update() {
    // HUDData may not be available when the panel wakes, so the lookup is repeated until it is.
    if (!_hudData) {
        BuildUp();
    }
    // A missing list hides the whole panel, while an empty one, handled below, leaves a
    // placeholder.
    if (!_hudData || !_hudData->availableDrops) {
        HideAll();
        return;
    }
    const std::vector<Handle<PlayerWeaponDrop>>& drops = *_hudData->availableDrops;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) {
            continue;
        }
        ItemPickButton& button = *buttons[i];
        if (drops.empty()) {
            // With no drops the first button alone stays, in its empty look.
            Show(button, i == 0);
            button.SetInteractable(false);
            continue;
        }
        // With four buttons and two drops, buttons 0 and 1 show and 2 and 3 get an empty handle
        // and hide. Drops beyond the last button are not shown. The reference keeps the temporary
        // handle alive to the end of the pass.
        const Handle<PlayerWeaponDrop>& drop = i < drops.size() ? drops[i] : Handle<PlayerWeaponDrop>();
        Show(button, static_cast<bool>(drop));
        if (!drop) {
            continue;
        }
        button.SetInteractable(true);
        // A drop whose item has no definition still shows, as a plain button.
        if (const ItemDef* item = FindItem(drop->activeDrop.itemId)) {
            button.SetIcon(iconsAtlas ? iconsAtlas->GetSprite(item->Icon) : nullptr);
            const auto text = [this](const std::string& key) { return _localization ? _localization->Get(key) : key; };
            button.SetName(text(item->Name) + " " + text(item->Description));
            button.SetRarity(item->Rarity);
        }
    }
}

void ItemPickPanel::OnClickPickButton(ItemPickButton& button) {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    // Everything is checked again here, as the player or the list may have gone since the last
    // Update.
    if (!local || !_hudData || !_hudData->availableDrops) {
        return;
    }
    const auto found =
        std::ranges::find_if(buttons, [&](const Handle<ItemPickButton>& b) { return b.Get() == &button; });
    const auto index = static_cast<std::size_t>(found - buttons.begin());
    const std::vector<Handle<PlayerWeaponDrop>>& drops = *_hudData->availableDrops;
    // The list may also have grown shorter: a click on the third button gives index 2, which two
    // remaining drops do not cover, so nothing is picked. A button not in the row is turned away
    // by the first test.
    if (found == buttons.end() || index >= drops.size() || !drops[index]) {
        return;
    }
    const Handle<PlayerAccessPoint> access = local->accessPoint;
    // The picker is looked for on the player's access point object and below it; without one the
    // click has no effect.
    const Handle<PlayerWeaponPicker> picker =
        access ? access->Object().GetComponentInChildren<PlayerWeaponPicker>() : nullptr;
    if (picker) {
        picker->Pick(*drops[index]);
    }
}

} // namespace kovar
