/*
 * Fills the shop's tiles from the definition rows and hands purchases to the store. The screen's
 * Start matches rows to tiles, first the season pass and then the lootbox packs, giving a tile its
 * row before its look. A tile writes its price when it gets its row and again when the purchaser
 * reports its products, so the two may come in either order. When the ladder's vault is unlocked,
 * the season pass tile is redrawn as locked.
 */
#include "ui/shop/premium_shop_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "foundation/localization/localization.h"
#include "foundation/scene_helpers/sprite_atlas_utils.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/ladder_module.h"
#include "ui/framework/gui.h"
#include "ui/framework/widgets/ui_utils.h"
#include "ui/shop/purchaser.h"

#include <algorithm>

namespace kovar {
void PremiumShopItem::Wake() {
    BuildUp();
    if (Button) {
        Button->Clicked.Subscribe(this, &PremiumShopItem::OnClick);
    }
    if (_purchaser) {
        _purchaser->OnProductsLoaded.Subscribe(this, &PremiumShopItem::OnProductsLoaded);
    }
}

void PremiumShopItem::OnEnable() {
    StartRoutine(RebuildLayouts());
}

void PremiumShopItem::OnDestroy() {
    if (_purchaser) {
        _purchaser->OnProductsLoaded.Unsubscribe(this);
    }
}

void PremiumShopItem::SetShopItemDef(const KovarPremiumShopItemDef& row) {
    // Keeps a pointer and no copy, so the row has to outlive its use by this tile.
    _shopItemDef = &row;
    if (HintLabel) {
        HintLabel->Text = _localization->Get(row.Name);
    }
    if (Image && SpriteAtlas) {
        Image->Source = SpriteAtlasUtils::GetCachedSprite(*SpriteAtlas, row.Icon);
    }
    if (PriceLabel && _purchaser) {
        PriceLabel->Text = _purchaser->GetPriceStringWithCurrencySymbol(row.Id);
    }
}

void PremiumShopItem::OnProductsLoaded() {
    // Products may load before the tile has a row; SetShopItemDef then writes the price when the
    // row comes.
    if (_shopItemDef && PriceLabel && _purchaser) {
        PriceLabel->Text = _purchaser->GetPriceStringWithCurrencySymbol(_shopItemDef->Id);
    }
}

void PremiumShopItem::OnClick() {
    if (!_purchaser) {
        BuildUp();
    }
    if (!_shopItemDef) {
        Console::Error("ПРЕДМЕТ ПОКУПКИ НЕ ОПРЕДЕЛЕН (shopItemDef is null!)");
        return;
    }
    _purchaser->BuyProductID(_shopItemDef->Id);
}

void PremiumShopItem::Display(const std::string& /*price*/, const SpritePtr& sprite, DisplayModes mode,
                              BackgroundModes background, bool showNotificationNew, bool showNotificationGeneric,
                              bool showLeagueLogo) {
    // The modes exclude one another, so at most one of these three labels is on.
    SetShown(PriceLabelRect, mode == DisplayModes::Default);
    SetShown(LockedLabelRect, mode == DisplayModes::Locked);
    SetShown(WatchAdLabelRect, mode == DisplayModes::WatchAd);
    if (Button) {
        // Only Locked disables the button; with WatchAd it stays clickable and keeps the active
        // sprite.
        Button->Interactable = mode != DisplayModes::Locked;
    }
    const bool locked = mode == DisplayModes::Locked;
    if (ButtonImage) {
        ButtonImage->Source = locked ? ButtonInactiveSprite : ButtonActiveSprite;
    }
    if (Backround) {
        // Locked wins over the background asked for: Locked with Rare gives the locked sprite,
        // Default with Rare the rare one. The generic sprite remains for the Default background.
        SpritePtr chosen = BgGenericSprite;
        if (locked) {
            chosen = BgLockedSprite;
        } else if (background == BackgroundModes::Common) {
            chosen = BgCommonSprite;
        } else if (background == BackgroundModes::Rare) {
            chosen = BgRareSprite;
        } else if (background == BackgroundModes::Coin) {
            chosen = BgCoinsSprite;
        }
        Backround->Source = chosen;
    }
    // A null sprite keeps the icon that SetShopItemDef took from the atlas. The screen relies on
    // this, since it passes null on each call.
    if (sprite && Image) {
        Image->Source = sprite;
    }
    SetShown(League, showLeagueLogo);
    SetShown(NotificationNew, showNotificationNew);
    SetShown(NotificationGeneric, showNotificationGeneric);
    // A hidden shop, such as one whose vault was opened from the ladder, rebuilds them when it is shown again.
    if (Object().IsActive()) {
        StartRoutine(RebuildLayouts());
    }
}

// Works in two passes: the three label rects after one end of frame, then LabelsRect two frame
// ends later, when the first pass has taken effect. It spans several frames, so the rects are
// checked again at the time of use.
Routine PremiumShopItem::RebuildLayouts() {
    co_await EndOfFrame{};
    for (const Handle<SceneObject>& rect : {PriceLabelRect, LockedLabelRect, WatchAdLabelRect}) {
        if (rect) {
            Layout::Rebuild(RectTransform::Of(*rect));
        }
    }
    co_await EndOfFrame{};
    co_await EndOfFrame{};
    if (LabelsRect) {
        Layout::Rebuild(RectTransform::Of(*LabelsRect));
    }
}

void PremiumShopScreen::Start() {
    BuildUp();
    if (BackButton) {
        BackButton->Clicked.Subscribe(this, &PremiumShopScreen::OnCloseClick);
    }
    // The ladder is optional: without it the pass counts as not unlocked, and no unlock is
    // listened for.
    const Handle<LadderModule> ladder = _sharedLogic ? _sharedLogic->GetModule<LadderModule>() : nullptr;
    const DefList<KovarPremiumShopItemDef>& rows = *_itemDefs;
    // Takes the first row of the pass class; further ones are not shown.
    const auto pass =
        std::ranges::find(rows, KovarPremiumShopItemDef::BattlePassClass, &KovarPremiumShopItemDef::Class);
    if (SeasonpassItem && pass != rows.end()) {
        SeasonpassItem->SetShopItemDef(*pass);
        // A vault unlocked earlier raises no event now, so its state is read here; OnVaultUnlock
        // handles an unlock that happens later.
        const bool unlocked = ladder && ladder->IsVaultUnlocked();
        SeasonpassItem->Display(
            {}, nullptr, unlocked ? PremiumShopItem::DisplayModes::Locked : PremiumShopItem::DisplayModes::Default,
            PremiumShopItem::BackgroundModes::Default, false, false, false);
    } else if (SeasonpassItem) {
        // Without a row the tile would have no product to sell.
        SeasonpassItem->Object().SetActive(false);
    }
    // Counts the tiles filled, not the rows read, so rows of other classes leave no gaps. With 3
    // tiles and 5 packs the last two packs are left out; with 3 tiles and 2 packs the loop ends at
    // 2, and the third tile is hidden below.
    std::size_t tile = 0;
    for (const KovarPremiumShopItemDef& row : rows) {
        if (row.Class != KovarPremiumShopItemDef::LootBoxClass || tile >= LootboxesItems.size()) {
            continue;
        }
        const Handle<PremiumShopItem>& item = LootboxesItems[tile++];
        // The row has to be set first: Display is given neither price nor sprite and changes only
        // the look around them.
        item->SetShopItemDef(row);
        item->Display({}, nullptr, PremiumShopItem::DisplayModes::Default, PremiumShopItem::BackgroundModes::Default,
                      false, false, false);
    }
    // Tiles for which the balance has no pack stay out of sight.
    for (; tile < LootboxesItems.size(); ++tile) {
        LootboxesItems[tile]->Object().SetActive(false);
    }
    if (ladder) {
        ladder->OnVaultUnlock.Subscribe(this, &PremiumShopScreen::OnVaultUnlock);
    }
}

void PremiumShopScreen::Update() {
    if (!Input::WentDown(KeyCode::Escape)) {
        return;
    }
    // The key belongs to a dialog in front, such as the store's.
    if (_gui->MessageBoxInFront()) {
        return;
    }
    // Consumed before going back, so that the same press does not also close the screen that comes
    // to the front.
    Input::Consume(KeyCode::Escape);
    OnCloseClick();
}

// The back button and the Escape key both leave through here.
void PremiumShopScreen::OnCloseClick() {
    _gui->GoBack();
}

// The tile keeps the row, icon and price it got in Start; the label, button and background change
// to the locked ones.
void PremiumShopScreen::OnVaultUnlock() {
    if (SeasonpassItem) {
        SeasonpassItem->Display({}, nullptr, PremiumShopItem::DisplayModes::Locked,
                                PremiumShopItem::BackgroundModes::Default, false, false, false);
    }
}

} // namespace kovar
