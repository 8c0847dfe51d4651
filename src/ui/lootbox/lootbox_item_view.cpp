/*
 * Fills the card of one item with its texts, icon and rarity colour, and plays its animations by
 * setting triggers on the animator. Each handle is tested before use, so a card laid out without
 * some part simply goes without it. In the other direction, Wake binds a clip event of the
 * animator, which is passed on as itemCanBeSkipped.
 */
#include "ui/lootbox/lootbox_item_view.h"

#include "engine/animation/animator.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "sharedlogic/definitions/item_def.h"

#include <array>

namespace kovar {
namespace {

// Indexed by the value of Rarity, so the order matters: value 2 gives 0x1991E7. A sixth rarity
// needs a sixth colour, since at() throws std::out_of_range for index 5.
constexpr std::array RarityColors{
    Color::Hex(0xFBFBFB), Color::Hex(0x55F413), Color::Hex(0x1991E7), Color::Hex(0xC30EE9), Color::Hex(0xF4B70F),
};

} // namespace

Color LootboxScreenItemView::RarityToColor(Rarity rarity) {
    return RarityColors.at(static_cast<size_t>(rarity));
}

void LootboxScreenItemView::Wake() {
    // Listeners have to subscribe after Wake, as LootboxScreen does in its Start.
    itemCanBeSkipped.Clear();
    if (animator) {
        animator->OnClipEvent("EventItemCanBeSkipped", this, [this] { EventItemCanBeSkipped(); });
    }
}

void LootboxScreenItemView::Trigger(const std::string& name) {
    if (animator) {
        animator->SetTrigger(name);
    }
}

void LootboxScreenItemView::Hide() {
    Trigger(hideAnimTrigger);
}

void LootboxScreenItemView::SkipAnimation() {
    Trigger(skipAnimTrigger);
}

void LootboxScreenItemView::PopUp() {
    Trigger(showAnimTrigger);
}

void LootboxScreenItemView::SetDuplicate(bool duplicate) {
    if (DuplicateLabel) {
        DuplicateLabel->SetActive(duplicate);
    }
}

void LootboxScreenItemView::SetDuplicateInfo(const std::string& text) {
    if (DuplicateText) {
        DuplicateText->Text = text;
    }
}

void LootboxScreenItemView::SetClass(const std::string& itemClass) {
    // Every class but SKIN_TAG counts as a weapon here, so one frame is on and the other off.
    const bool skin = itemClass == ItemDef::SKIN_TAG;
    if (IconImageSkin) {
        IconImageSkin->SetEnabled(skin);
    }
    if (IconImageWeapon) {
        IconImageWeapon->SetEnabled(!skin);
    }
}

void LootboxScreenItemView::SetIcon(const SpritePtr& icon) {
    // Both frames get the sprite, whichever is enabled, so SetClass and SetIcon may come in either
    // order.
    for (const Handle<ImageView>& image : {IconImageSkin, IconImageWeapon}) {
        if (image) {
            image->Source = icon;
        }
    }
}

void LootboxScreenItemView::SetRarity(Rarity rarity) {
    if (RarityHighlight) {
        RarityHighlight->Tint = RarityToColor(rarity);
    }
}

void LootboxScreenItemView::SetName(const std::string& text) {
    if (NameLabel) {
        NameLabel->Text = text;
    }
}

void LootboxScreenItemView::SetDescription(const std::string& text) {
    if (DescriptionLabel) {
        DescriptionLabel->Text = text;
    }
}

void LootboxScreenNextLootboxView::SetRemaining(const std::string& text) {
    if (labelRemaining) {
        labelRemaining->Text = text;
    }
}

void LootboxScreenNextLootboxView::SetIcon(const SpritePtr& icon) {
    if (nextCaseIcon) {
        nextCaseIcon->Source = icon;
    }
}

} // namespace kovar
