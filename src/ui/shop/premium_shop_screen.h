/*
 * Declares the tile for one premium product and the screen that fills such tiles from the shop
 * definitions. The screen hands a tile its row through SetShopItemDef and then its look through
 * Display, while the tile itself asks the purchaser for the price and starts the purchase on a
 * click. Both reach their services through injected dependencies, which they build up when they
 * wake or start.
 */
#pragma once

#include "engine/canvas/sprite.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/shop_defs.h"

#include <vector>

namespace kovar {

class Button;
class Gui;
class ILocalization;
class ISharedLogic;
class ImageView;
class Label;
class Purchaser;
class SpriteAtlas;

/// A product of the shop: its picture, the store's price and a buy button.
class PremiumShopItem final : public Component, public Injectable {
public:
    // Chooses the label on show; Locked also disables the button and overrides the background.
    enum class DisplayModes : std::int32_t { Default = 0, Locked = 1, WatchAd = 2 };
    // Has no effect while the tile is Locked.
    enum class BackgroundModes : std::int32_t { Default = 0, Common = 1, Rare = 2, Coin = 3 };

    // The member has the same name as its type, so the type needs its namespace here; inside the
    // class the bare name means the member.
    std::shared_ptr<kovar::SpriteAtlas> SpriteAtlas;
    Handle<kovar::Button> Button;
    Handle<ImageView> ButtonImage;
    Handle<ImageView> Backround;
    Handle<ImageView> Image;
    Handle<ImageView> League;
    // Holds the purchaser's price string, currency symbol included.
    Handle<Label> PriceLabel;
    Handle<Label> HintLabel;
    Handle<ImageView> NotificationNew;
    Handle<ImageView> NotificationGeneric;
    // Laid out last, after the three label rects below.
    Handle<SceneObject> LabelsRect;
    Handle<SceneObject> PriceLabelRect;
    Handle<SceneObject> LockedLabelRect;
    Handle<SceneObject> WatchAdLabelRect;
    SpritePtr ButtonActiveSprite;
    SpritePtr ButtonInactiveSprite;
    SpritePtr BgGenericSprite;
    SpritePtr BgCommonSprite;
    SpritePtr BgRareSprite;
    SpritePtr BgLockedSprite;
    SpritePtr BgCoinsSprite;

    // Null until SetShopItemDef has been called.
    const KovarPremiumShopItemDef* ShopItemDef() const { return _shopItemDef; }
    void SetShopItemDef(const KovarPremiumShopItemDef& row);
    /// `price` is not shown here: the row and the store's prices fill the label.
    void Display(const std::string& price, const SpritePtr& sprite, DisplayModes mode, BackgroundModes background,
                 bool showNotificationNew, bool showNotificationGeneric, bool showLeagueLogo);
    void OnClick();
    void OnProductsLoaded();

private:
    void Wake() override;
    void OnEnable() override;
    void OnDestroy() override;
    Routine RebuildLayouts();

    Dependency<Purchaser> _purchaser{this};
    Dependency<ILocalization> _localization{this};
    // Not owned: it points at the row passed in.
    const KovarPremiumShopItemDef* _shopItemDef = nullptr;
};

/// Sells the season pass and lootbox packs for real money.
class PremiumShopScreen final : public Component, public Injectable {
public:
    Handle<kovar::Button> BackButton;
    /// Not filled by the screen.
    Handle<PremiumShopItem> SpecialItem;
    // Hidden when the definitions have no pass.
    Handle<PremiumShopItem> SeasonpassItem;
    // Filled from the front in the order of the rows, and those left over are hidden. Every entry
    // has to be set.
    std::vector<Handle<PremiumShopItem>> LootboxesItems;
    /// Not filled by the screen.
    std::vector<Handle<PremiumShopItem>> DailyItems;

    void OnCloseClick();
    void OnVaultUnlock();

private:
    void Start() override;
    void Update() override;

    Dependency<DefList<KovarPremiumShopItemDef>> _itemDefs{this};
    Dependency<Gui> _gui{this};
    Dependency<ISharedLogic> _sharedLogic{this};
};

} // namespace kovar
