#pragma once

#include "engine/core/color.h"
#include "engine/input/key_code.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "ui/framework/gui_screen.h"

#include <memory>
#include <string>
#include <vector>

namespace kovar {

class AdvertisementBonusModule;
class Button;
class CollectionModule;
class GameModeBombDefuseController;
class HUDData;
class IGui;
class ILocalization;
class IUserAnalytics;
class ImageView;
class Label;
class MessageBoxScreen;
class RectTransform;
class SignalBus;
class SpritesDatabase;
class WeaponPurchaseSave;
class WeaponShopButton;
class WeaponShopScreen;
struct AdvertisementBonusDef;
struct ITutorialPlayerState;
struct ItemDef;
struct TeamSwitchedSignal;
struct WeaponDef;
enum class RoundMode;
enum class ShopCategory;
enum class WeaponType;

/// Raised on the global bus when the money does not cover a purchase; the status messages print it.
struct NotEnoughMoneySignal {};
/// Raised on the global bus when the local player asks for a purchase away from his side's shopping zone; the screen
/// director prints it over the menu.
struct NotInShoppingZoneSignal {};

/// A button of the categories page.
class WeaponShopCategoryButton final : public Component {
public:
    ShopCategory Category{};
    Handle<WeaponShopScreen> parent;

    void Init(WeaponShopScreen& screen) { parent = &screen; }

private:
    void Wake() override;
    void OnClick();
};

/// One weapon on the weapons page: its name, price and icon, greyed while the money does not cover it, framed while
/// the player already holds it (and then it takes no click).
class WeaponShopItemButton final : public Component, public Injectable {
public:
    Handle<SpritesDatabase> iconsDatabase;
    Handle<Label> labelName;
    Handle<Label> labelPrice;
    Handle<ImageView> imageIcon;
    Handle<ImageView> imageBackground;
    Handle<SceneObject> imageFrameGeneric;
    Handle<SceneObject> imageFrameSelected;
    Color backDisabledColor{0.5f, 0.5f, 0.5f, 1};
    Color backEnabledColor{0, 0, 0, 1};
    Color iconEnabledColor{1, 1, 1, 1};
    Color priceEnabledColor{1, 0.922f, 0.016f, 1};
    Color iconDisabledColor{1, 0, 0, 1};
    Handle<WeaponShopScreen> parent;
    const WeaponDef* weapon = nullptr;
    bool interactive = true;

    void Init(WeaponShopScreen& screen);
    void Set(const WeaponDef& shown, bool enabled, bool selected);

private:
    void Wake() override;
    void OnClick();

    Dependency<ILocalization> localization{this};
};

/// One of the three slots of the inventory strip.
class WeaponShopInventorySlot final : public Component, public Injectable {
public:
    Handle<SpritesDatabase> iconsDatabase;
    Handle<Label> labelName;
    Handle<ImageView> imageIcon;
    Handle<SceneObject> imageHighlight;
    Handle<Label> labelHint;
    Color colorEmpty{1, 1, 1, 1};
    Color colorEquipped{0, 0, 1, 1};
    /// Pictures of the empty slots, each followed by "_invert".
    std::string emptyPrimaryIcon = "weapon_trivet";
    std::string emptySecondaryIcon = "weapon_p250";
    std::string emptyGrenadeIcon = "weapon_he_grenade";
    std::string emptyHintLocalizationKey = "EmptySlot";
    WeaponType slotType{};

    /// Null, or a weapon of id number 0, is the empty slot.
    void Set(const WeaponDef* held);

private:
    void Wake() override { BuildUp(); }

    Dependency<ILocalization> localization{this};
};

/// Whether the ad's cash bonus is on: shows one of two groups.
class WeaponShopBonusLabel final : public Component {
public:
    Handle<SceneObject> groupEnabled;
    Handle<SceneObject> groupDisabled;

    void SetEnabled(bool enabled);
};

/// The in-match buy menu of the local player. A purchase lowers the money shown at once and sends BuyWeapon; the
/// server checks the money, takes it and equips the weapon, and the replicated money flows back into HUDData.
/// Two pages: the categories, then the weapons of one. Rebuy offers again what was bought in the round before; autobuy
/// picks the best class of weapon that the money covers, and never one that is not dearer than the gun it would
/// replace. The screen is hidden, not destroyed, between rounds.
class WeaponShopScreen final : public Component, public Injectable, public IScreen {
public:
    enum class Menues { Categories = 0, Weapons = 1 };

    Handle<Label> moneyLabel;
    Handle<Label> rebuyLabelEnabled;
    std::string rebuyLabelEnabledKey = "RebuyEnabled";
    Handle<Label> rebuyLabelDisabled;
    std::string rebuyLabelDisabledKey = "RebuyDisabled";
    std::vector<Handle<WeaponShopCategoryButton>> buttonsCategories;
    std::vector<Handle<WeaponShopItemButton>> buttonsWeapons;
    /// Secondary, primary, grenade.
    std::vector<Handle<WeaponShopInventorySlot>> inventorySlots;
    Handle<SceneObject> menuHeaderMainContainer;
    Handle<SceneObject> menuHeaderSubContainer;
    Handle<SceneObject> categoriesContainer;
    Handle<SceneObject> weaponsContainer;
    /// The header's titles of the two pages: the menu's, and the category's name.
    Handle<SceneObject> categoriesTitle;
    Handle<Label> weaponsTitle;
    Handle<Button> backButton;
    Handle<Button> closeButton;
    Handle<Button> closeBackground;
    Handle<Button> rebuyEnabledButton;
    Handle<Button> rebuyDisabledButton;
    /// A free band of the menu where the match's notices may lie without covering any of it.
    Handle<RectTransform> noticeArea;
    Handle<Button> autobuyButton;
    Handle<WeaponShopBonusLabel> bonusCashLabel;
    Handle<Button> bonusCashButton;
    Handle<MessageBoxScreen> dialogueScreen;
    Menues activeMenu = Menues::Categories;
    /// Closes the menu while the player lives, as the HUD's buy button does; the HUD is hidden behind the menu.
    KeyCode toggleKey = KeyCode::B;
    /// The HUD button whose key opened the menu, if one did.
    Handle<WeaponShopButton> openedBy;
    /// For this long after the menu comes up, its cards and buy buttons take no tap: a late click meant for the screen
    /// before it does not buy anything.
    float tapGraceSeconds = 0.25f;

    WeaponShopScreen();
    ~WeaponShopScreen() override;

    /// Null while there is no local player.
    static const ITutorialPlayerState* LocalPlayerState();
    int PlayerMoney() const;
    bool BonusCashEnabled() const;
    /// 0 if the definitions have no "BattleCash" bonus.
    int BonusCashAmount() const;
    WeaponPurchaseSave* RebuyMemory() { return Memory(); }
    /// False during the grace after the menu comes up.
    bool TakesTaps() const;
    /// The server would sell the weapon to the local player where he stands (ShoppingZone::MaySell).
    bool MaySell(const WeaponDef& weapon) const;

    void OnCategoryClicked(WeaponShopCategoryButton& button);
    void OnWeaponClicked(WeaponShopItemButton& button);
    void TryBuy(const WeaponDef& weapon);
    void TryBuy(WeaponPurchaseSave& save);
    void Buy(const WeaponDef& weapon);
    /// Null if the money covers no rifle, SMG or pistol that the player lacks.
    const WeaponDef* AutoPickWeapon() const;
    void UpdateWeaponList(const std::vector<const WeaponDef*>& weapons);
    void UpdateRebuyButton();
    void UpdateMoneyLabel(int money);
    void UpdateMoneyLabel();
    void SwitchMenu(Menues menu);

    void OnBackClicked();
    void OnCloseClicked();
    void OnRebuyEnabledClicked();
    void OnRebuyDisabledClicked();
    void OnAutobuyClicked();
    void OnBonusLabelClicked();

    void OnScreenEvent(ScreenEvent event) override;

private:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void OnMoneyChanged(int money);
    void OnPrimaryChanged(const WeaponDef* weapon);
    void OnSecondaryChanged(const WeaponDef* weapon);
    void OnGrenadeChanged(const WeaponDef* weapon);
    void OnHeldChanged(const WeaponDef* weapon, WeaponType type, std::size_t slotIndex);
    void OnGamePhaseSwitch(RoundMode mode);
    void OnGamePhaseEnded(RoundMode mode);
    void OnTeamSwitched(const TeamSwitchedSignal& signal);
    /// The rebuy memory of the present local player: made anew when he changes, null while there is none.
    WeaponPurchaseSave* Memory();
    void FollowRoundController();
    void CloseDialogue();
    std::vector<const WeaponDef*> Offer(ShopCategory category) const;
    /// The skin that a purchase asks for.
    int SkinFor(const WeaponDef& weapon) const;
    std::string Text(std::string_view key) const;

    Dependency<ILocalization> localization{this};
    Dependency<HUDData> hudData{this};
    Dependency<DefList<WeaponDef>> weaponDefs{this};
    Dependency<IGui> GUI{this};
    Dependency<SignalBus> signalBus{this};
    Dependency<CollectionModule> collectionModule{this};
    Dependency<GameModeBombDefuseController> gameModeController{this};
    Dependency<IUserAnalytics> userAnalytics{this};
    Dependency<AdvertisementBonusModule> adsModule{this};
    Dependency<DefList<AdvertisementBonusDef>> adsBonusDefs{this};
    Dependency<DefList<ItemDef>> itemDefs{this};

    std::unique_ptr<WeaponPurchaseSave> weaponSave;
    /// The state that the rebuy memory reads; it is made again when the local player changes.
    const ITutorialPlayerState* _savedFor = nullptr;
    Handle<GameModeBombDefuseController> _followedController;
    float _shownAt = 0;
    bool _bound = false;
};

/// The HUD's buy button, shown while the local player stands in his team's shopping zone. Its key opens the menu, and
/// closes it again while the player lives.
class WeaponShopButton final : public Component, public Injectable {
public:
    KeyCode hotKey = KeyCode::B;
    bool toggled = false;

    void ShowScreen();
    void CloseScreen();

private:
    void Wake() override;
    void OnDestroy() override;
    void Update() override;
    void OnInShoppingZone(bool inZone);

    Dependency<HUDData> HUDData{this};
    Dependency<IGui> GUI{this};
    bool _bound = false;
};

} // namespace kovar
