/*
 * Runs the local player's buy menu during a match, together with the HUD button that opens it.
 * Clicks on categories and cards go up to the screen, which fills the weapons page, checks money
 * and place, lowers the shown money and sends the purchase to the server. Values bound from the
 * HUD data come back the other way and refresh the money label, the inventory strip and the rebuy
 * offer. The rebuy memory belongs to one player state, so it is reached through Memory(), which
 * replaces it when that state changes. The button and the screen share the toggled flag and the
 * openedBy handle, which must be reset together when the menu goes away.
 */
#include "ui/match/weapon_shop_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "foundation/localization/localization.h"
#include "foundation/settings/player_settings.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/round/shopping_zone.h"
#include "match/gameplay/signals.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/gameplay/weapons/weapon_purchase_save.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/global_events.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/definitions/shop_defs.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "sharedlogic/modules/advertisement_bonus_module.h"
#include "sharedlogic/modules/collection_module.h"
#include "social/analytics/i_user_analytics.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/i_gui.h"
#include "ui/framework/widgets/sprites_database.h"
#include "ui/framework/widgets/ui_utils.h"
#include "ui/match/hud.h"
#include "ui/match/hud_data.h"
#include "ui/match/score_screen.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

namespace kovar {
namespace {

/// `{0}` in a translated text; a text that is not a valid pattern is shown as it stands.
std::string FormatOne(const std::string& pattern, int value) {
    try {
        // The pattern is known only at run time, so a bad one throws here instead of failing the
        // build. With the value 2700, "Rebuy {0}$" becomes "Rebuy 2700$", and a text without a
        // placeholder comes out unchanged.
        return fmt::format(fmt::runtime(pattern), value);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

/// What the player holds in the slot that `weapon` would take, or null. Grenades are not compared.
const WeaponDef* HeldInSlotOf(const WeaponDef& weapon, const ITutorialPlayerState& state) {
    if (weapon.WeaponType == WeaponType::Grenade) {
        return nullptr;
    }
    // Grenades are gone by now, so whatever is not Primary is compared with the secondary slot.
    const WeaponSlot& slot = weapon.WeaponType == WeaponType::Primary ? state.PrimaryWeapon : state.SecondaryWeapon;
    return WeaponDefHelper::GetWeaponDef(WeaponSlotUtils::WeaponId(slot));
}

} // namespace

// WeaponShopCategoryButton

void WeaponShopCategoryButton::Wake() {
    if (const Handle<Button> button = GetComponent<Button>()) {
        button->Clicked.Subscribe(this, &WeaponShopCategoryButton::OnClick);
    }
}

void WeaponShopCategoryButton::OnClick() {
    // The parent is set by Init, so a click before that is dropped, as is one within the grace
    // after the menu comes up.
    if (parent && parent->TakesTaps()) {
        parent->OnCategoryClicked(*this);
    }
}

// WeaponShopItemButton

void WeaponShopItemButton::Wake() {
    if (const Handle<Button> button = GetComponent<Button>()) {
        button->Clicked.Subscribe(this, &WeaponShopItemButton::OnClick);
    }
}

void WeaponShopItemButton::Init(WeaponShopScreen& screen) {
    // Wake only subscribes to the click, so the localization is injected here or, failing that, in
    // Set.
    BuildUp();
    parent = &screen;
}

void WeaponShopItemButton::Set(const WeaponDef& shown, bool enabled, bool selected) {
    if (!localization) {
        BuildUp();
    }
    // The card keeps a pointer to the definition, not a copy, and a later click buys through it.
    // The definition must therefore outlive its time on the card.
    weapon = &shown;
    // Only holding the weapon blocks the click. A card that is too dear is greyed but still
    // clickable, so that TryBuy can answer with NotEnoughMoneySignal.
    interactive = !selected;
    SetShown(imageFrameGeneric, enabled);
    SetShown(imageFrameSelected, selected);
    const Color icon = enabled ? iconEnabledColor : iconDisabledColor;
    if (imageBackground) {
        imageBackground->Tint = enabled ? backEnabledColor : backDisabledColor;
    }
    if (imageIcon) {
        imageIcon->Tint = icon;
        imageIcon->Source = iconsDatabase ? iconsDatabase->GetSprite(shown.Icon) : nullptr;
    }
    if (labelPrice) {
        // The price has its own colour while affordable but shares the icon's colour when it is
        // not.
        labelPrice->Tint = enabled ? priceEnabledColor : iconDisabledColor;
        labelPrice->Text = fmt::format("{}$", shown.PriceInBattle);
    }
    if (labelName) {
        labelName->Tint = icon;
        labelName->Text = localization ? localization->Get(shown.LocalizationKey) : shown.LocalizationKey;
    }
    if (const Handle<Button> button = GetComponent<Button>()) {
        button->Interactable = interactive;
        // The held weapon keeps its solid card under the selection frame, rather than fading like a disabled button.
        button->ShowsState = interactive;
    }
}

void WeaponShopItemButton::OnClick() {
    // The flag is tested here as well as on the Button, so a held weapon is refused whatever state
    // the Button is in.
    if (interactive && parent && parent->TakesTaps()) {
        parent->OnWeaponClicked(*this);
    }
}

// WeaponShopInventorySlot

void WeaponShopInventorySlot::Set(const WeaponDef* held) {
    // The screen fills its slots while it wakes, before they do.
    if (!localization) {
        BuildUp();
    }
    const bool empty = !held || held->IdNumber == 0;
    SetShown(labelName, !empty);
    SetShown(imageHighlight, !empty);
    if (empty) {
        // A slot type other than Secondary or Grenade gets the primary picture. For a secondary
        // slot with the default names, the sprite asked for is "weapon_p250_invert".
        const std::string& name = slotType == WeaponType::Secondary ? emptySecondaryIcon
                                  : slotType == WeaponType::Grenade ? emptyGrenadeIcon
                                                                    : emptyPrimaryIcon;
        if (imageIcon) {
            imageIcon->Source = iconsDatabase ? iconsDatabase->GetSprite(name + "_invert") : nullptr;
            imageIcon->Tint = colorEmpty;
        }
        // The name label keeps its old text, which does no harm because it was hidden above and is
        // written again before a weapon is next shown.
        return;
    }
    if (labelName) {
        labelName->Text = localization ? localization->Get(held->LocalizationKey) : held->LocalizationKey;
    }
    if (imageIcon) {
        imageIcon->Source = iconsDatabase ? iconsDatabase->GetSprite(held->Icon) : nullptr;
        imageIcon->Tint = colorEquipped;
    }
}

// WeaponShopBonusLabel

void WeaponShopBonusLabel::SetEnabled(bool enabled) {
    SetShown(groupEnabled, enabled);
    SetShown(groupDisabled, !enabled);
}

// WeaponShopScreen

WeaponShopScreen::WeaponShopScreen() = default;
// Defined here rather than in the header because destroying the unique_ptr needs the complete
// WeaponPurchaseSave, which the header only declares.
WeaponShopScreen::~WeaponShopScreen() = default;

// Callers use the address for more than reading: Memory() compares it to tell whether the local
// player is still the same one.
const ITutorialPlayerState* WeaponShopScreen::LocalPlayerState() {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    return local && local->Exist() ? &local->State() : nullptr;
}

int WeaponShopScreen::PlayerMoney() const {
    return hudData ? hudData->Money.Value() : 0;
}

bool WeaponShopScreen::BonusCashEnabled() const {
    return adsModule && adsModule->BattleCashBonusActive.Value();
}

int WeaponShopScreen::BonusCashAmount() const {
    if (adsBonusDefs) {
        for (const AdvertisementBonusDef& bonus : *adsBonusDefs) {
            // The first bonus with this id wins, and further ones are not looked at.
            if (bonus.Id == "BattleCash") {
                return bonus.Value;
            }
        }
    }
    return 0;
}

std::string WeaponShopScreen::Text(std::string_view key) const {
    // Without localization the key itself is shown, so a label is not left blank.
    return localization ? localization->Get(key) : std::string(key);
}

WeaponPurchaseSave* WeaponShopScreen::Memory() {
    const ITutorialPlayerState* state = LocalPlayerState();
    // The save was built on one particular state, so a different address means it must go before
    // anyone uses it again. When the player disappears the state is null and the save is dropped
    // too. Use this method rather than weaponSave, or the stale memory of an earlier player may be
    // read.
    if (state != _savedFor) {
        _savedFor = state;
        weaponSave = state ? std::make_unique<WeaponPurchaseSave>(*state) : nullptr;
    }
    return weaponSave.get();
}

void WeaponShopScreen::Wake() {
    Memory();
    BuildUp();
    // Binding hands over the present values too, so the handlers already run during Wake and the
    // inventory slots may be filled before they wake themselves. Whatever those handlers use must
    // be ready by this point, which is why BuildUp comes first.
    if (hudData) {
        hudData->Money.Bind(this, &WeaponShopScreen::OnMoneyChanged);
        hudData->PrimaryWeapon.Bind(this, &WeaponShopScreen::OnPrimaryChanged);
        hudData->SecondaryWeapon.Bind(this, &WeaponShopScreen::OnSecondaryChanged);
        hudData->Grenade.Bind(this, &WeaponShopScreen::OnGrenadeChanged);
        // Remembered so that OnDestroy unbinds only what was really bound.
        _bound = true;
    }
    FollowRoundController();
    for (const Handle<WeaponShopCategoryButton>& button : buttonsCategories) {
        if (button) {
            button->Init(*this);
        }
    }
    for (const Handle<WeaponShopItemButton>& button : buttonsWeapons) {
        if (button) {
            button->Init(*this);
        }
    }
    SwitchMenu(Menues::Categories);
    // Buttons are optional: a handle left empty in the scene is skipped, and its action is then
    // simply not offered.
    const auto listen = [this](const Handle<Button>& button, void (WeaponShopScreen::*handler)()) {
        if (button) {
            button->Clicked.Subscribe(this, handler);
        }
    };
    listen(backButton, &WeaponShopScreen::OnBackClicked);
    listen(closeButton, &WeaponShopScreen::OnCloseClicked);
    listen(closeBackground, &WeaponShopScreen::OnCloseClicked);
    listen(rebuyEnabledButton, &WeaponShopScreen::OnRebuyEnabledClicked);
    listen(rebuyDisabledButton, &WeaponShopScreen::OnRebuyDisabledClicked);
    listen(autobuyButton, &WeaponShopScreen::OnAutobuyClicked);
    listen(bonusCashButton, &WeaponShopScreen::OnBonusLabelClicked);
    if (signalBus) {
        signalBus->Subscribe(this, &WeaponShopScreen::OnTeamSwitched);
    }
}

void WeaponShopScreen::FollowRoundController() {
    // The screen outlives a match; each match's round controller is followed once it is there.
    if (!gameModeController) {
        BuildUp();
    }
    // This runs in Wake and again each time the menu is enabled. The comparison keeps the handlers
    // from being subscribed twice to the same controller, which would handle each phase change
    // twice.
    if (gameModeController && _followedController != gameModeController) {
        _followedController = gameModeController;
        gameModeController->OnModeChanged.Subscribe(this, &WeaponShopScreen::OnGamePhaseSwitch);
        gameModeController->OnPhaseEnded.Subscribe(this, &WeaponShopScreen::OnGamePhaseEnded);
    }
}

void WeaponShopScreen::OnDestroy() {
    if (_bound && hudData) {
        hudData->Money.Unbind(this);
        hudData->PrimaryWeapon.Unbind(this);
        hudData->SecondaryWeapon.Unbind(this);
        hudData->Grenade.Unbind(this);
    }
    // The controller that was really subscribed to is released, which need not be the one the
    // dependency holds now.
    if (_followedController) {
        _followedController->OnModeChanged.Unsubscribe(this);
        _followedController->OnPhaseEnded.Unsubscribe(this);
    }
    if (signalBus) {
        signalBus->UnSubscribe<TeamSwitchedSignal>(this);
    }
    // The box's OK button calls back into this screen, so the box must not stay open after the
    // screen is gone.
    CloseDialogue();
}

void WeaponShopScreen::OnEnable() {
    // Starts the tap grace. Unscaled time keeps it the same length when the game's time is slowed
    // or stopped.
    _shownAt = Time::Unscaled();
    // A match may have begun since the screen woke, so its controller is looked for again on each
    // showing.
    FollowRoundController();
    UpdateMoneyLabel(PlayerMoney());
    UpdateRebuyButton();
    if (bonusCashLabel) {
        bonusCashLabel->SetEnabled(BonusCashEnabled());
    }
}

bool WeaponShopScreen::TakesTaps() const {
    // With the default grace of 0.25 s and a menu shown at 10.0 s, a tap at 10.1 s is ignored and
    // one at 10.25 s counts.
    return Time::Unscaled() - _shownAt >= tapGraceSeconds;
}

void WeaponShopScreen::OnDisable() {
    // However the menu closes, the next press of the button's key opens it again.
    if (openedBy) {
        openedBy->toggled = false;
    }
    openedBy = nullptr;
    // The menu opens on the categories next time, so a weapons page filled for earlier money or an
    // earlier team is not shown again.
    SwitchMenu(Menues::Categories);
}

void WeaponShopScreen::OnScreenEvent(ScreenEvent event) {
    if (event == ScreenEvent::Close) {
        CloseDialogue();
    }
}

void WeaponShopScreen::Update() {
    // While the bonus box is open the key is ignored, so the menu cannot vanish from beneath it.
    if (Input::WentDown(toggleKey) && !dialogueScreen) {
        // While the player is dead the key does nothing.
        const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
        if (!local || !local->IsAlive()) {
            return;
        }
        if (openedBy) {
            // CloseScreen also resets the button's toggled flag. A menu that came up without the
            // button has no such flag to reset and just gives way to the HUD.
            openedBy->CloseScreen();
        } else if (GUI) {
            GUI->Show<HUD>();
        }
        return;
    }
    if (!Input::WentDown(KeyCode::Escape)) {
        return;
    }
    // One press is one step back: nothing after the menu in this frame acts on it too.
    Input::Consume(KeyCode::Escape);
    // The round may bring the menu up under the HUD's exit box, which is then in front and closes alone.
    if (const Handle<HUD> hud = GUI ? GUI->Get<HUD>() : nullptr; hud && hud->IsExitDialogOpen()) {
        hud->CloseExitDialog();
        return;
    }
    // Steps back from the innermost layer outwards. With the box open over the weapons page, the
    // first press closes the box, the second returns to the categories and the third leaves the
    // menu.
    if (dialogueScreen) {
        CloseDialogue();
    } else if (activeMenu == Menues::Weapons) {
        SwitchMenu(Menues::Categories);
    } else {
        OnCloseClicked();
    }
}

void WeaponShopScreen::SwitchMenu(Menues menu) {
    // Only the container of activeMenu is hidden, so that field must agree with what is on screen.
    // Set it through this method alone, and keep the weapons container hidden in the scene at the
    // start. Asking for the current page hides it and shows it again.
    SetShown(activeMenu == Menues::Weapons ? weaponsContainer : categoriesContainer, false);
    activeMenu = menu;
    SetShown(menu == Menues::Weapons ? weaponsContainer : categoriesContainer, true);
    SetShown(backButton, menu == Menues::Weapons);
    SetShown(categoriesTitle, menu == Menues::Categories);
    SetShown(weaponsTitle, menu == Menues::Weapons);
}

std::vector<const WeaponDef*> WeaponShopScreen::Offer(ShopCategory category) const {
    std::vector<const WeaponDef*> offer;
    const ITutorialPlayerState* state = LocalPlayerState();
    if (!weaponDefs || !state) {
        return offer;
    }
    for (const WeaponDef& weapon : *weaponDefs) {
        // The team filters the list, but the place does not: where the player stands is checked
        // only when he buys.
        if (weapon.ShopCategory == category && ShoppingZone::OnSaleTo(weapon, state->Team.Get())) {
            offer.push_back(&weapon);
        }
    }
    return offer;
}

void WeaponShopScreen::OnCategoryClicked(WeaponShopCategoryButton& button) {
    if (!LocalPlayerState()) {
        return;
    }
    const std::vector<const WeaponDef*> offer = Offer(button.Category);
    if (offer.empty()) {
        Console::Error("Да не может быть такого");
        return;
    }
    if (weaponsTitle) {
        if (const Handle<Label> caption = button.Object().GetComponentInChildren<Label>()) {
            // The title is copied from the clicked button's own label, so it needs no lookup of
            // its own.
            weaponsTitle->Text = caption->Text;
        }
    }
    // The cards are filled before the page is shown, so the previous category does not flash up.
    UpdateWeaponList(offer);
    SwitchMenu(Menues::Weapons);
}

void WeaponShopScreen::UpdateWeaponList(const std::vector<const WeaponDef*>& weapons) {
    const ITutorialPlayerState* state = LocalPlayerState();
    // Cards are matched to weapons by position. With 8 cards and 5 weapons, the first five are set
    // and the last three hidden. Weapons beyond the last card are not shown, so the scene needs as
    // many cards as the largest category.
    for (std::size_t i = 0; i < buttonsWeapons.size(); ++i) {
        if (!buttonsWeapons[i]) {
            continue;
        }
        WeaponShopItemButton& button = *buttonsWeapons[i];
        if (i < weapons.size() && weapons[i]) {
            const WeaponDef& weapon = *weapons[i];
            const bool held = state && EntityUtils::CheckPlayerHas(weapon, *state);
            // Money equal to the price is enough, the same limit that TryBuy applies.
            button.Set(weapon, PlayerMoney() >= weapon.PriceInBattle, held);
            SetShown(Handle<SceneObject>(&button.Object()), true);
        } else {
            SetShown(Handle<SceneObject>(&button.Object()), false);
        }
    }
}

void WeaponShopScreen::OnWeaponClicked(WeaponShopItemButton& button) {
    // Accepts only a card listed on this screen that has been given a weapon.
    const bool ours = std::ranges::any_of(buttonsWeapons, [&](const auto& each) { return each.Get() == &button; });
    if (!ours || !button.weapon) {
        Console::Error("Ну и как ты это допустил???");
        return;
    }
    TryBuy(*button.weapon);
}

void WeaponShopScreen::TryBuy(const WeaponDef& weapon) {
    // Money is checked before the place, so a player who lacks both is told only about the money.
    if (PlayerMoney() < weapon.PriceInBattle) {
        if (signalBus) {
            signalBus->FireSignal(NotEnoughMoneySignal{});
        }
        return;
    }
    if (!MaySell(weapon)) {
        if (signalBus) {
            signalBus->FireSignal(NotInShoppingZoneSignal{});
        }
        return;
    }
    Buy(weapon);
    // Buy has just lowered the money and may have changed the rebuy memory, so both displays are
    // refreshed after it and not before.
    UpdateRebuyButton();
    UpdateMoneyLabel();
    SwitchMenu(Menues::Categories);
}

void WeaponShopScreen::TryBuy(WeaponPurchaseSave& save) {
    // The whole set is priced before anything is sent, so a rebuy does not stop halfway. With 3000
    // in hand and weapons costing 2700 and 500, the total of 3200 is refused and neither is
    // bought.
    if (PlayerMoney() < save.RelevantCost()) {
        if (signalBus) {
            signalBus->FireSignal(NotEnoughMoneySignal{});
        }
        return;
    }
    // Primary, secondary, grenade; what the player holds already is not bought again.
    const std::vector<const WeaponDef*> weapons = save.RelevantWeapons();
    // The place is checked for the full list first, for the same reason. An empty list passes, and
    // then nothing is sent.
    if (!std::ranges::all_of(weapons, [this](const WeaponDef* weapon) { return MaySell(*weapon); })) {
        if (signalBus) {
            signalBus->FireSignal(NotInShoppingZoneSignal{});
        }
        return;
    }
    // The list is a local copy, so it stays intact when Buy writes to the same save during the
    // loop.
    for (const WeaponDef* weapon : weapons) {
        Buy(*weapon);
    }
    UpdateRebuyButton();
    UpdateMoneyLabel();
    SwitchMenu(Menues::Categories);
}

bool WeaponShopScreen::MaySell(const WeaponDef& weapon) const {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    return local && local->Exist() && ShoppingZone::MaySell(local->GetEntity(), weapon);
}

// Checks neither money nor place. Call it through TryBuy, or after the same checks, since the
// subtraction below would take the shown money under zero.
void WeaponShopScreen::Buy(const WeaponDef& weapon) {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    // Without a player of one's own there is nobody to give the weapon to.
    if (!local || !local->Exist() || !hudData) {
        return;
    }
    // The new amount shows without waiting for the server: 3000 less 2700 reads 300 until the
    // replicated money arrives and replaces it. In a rebuy, each weapon is taken from what the one
    // before it left.
    hudData->Money.Set(hudData->Money.Value() - weapon.PriceInBattle);
    auto buy = BuyWeapon::Create();
    buy.WeaponId = weapon.IdNumber;
    buy.ItemId = SkinFor(weapon);
    buy.PlayerNetworkId = local->GetEntity().Id();
    buy.Free = false;
    buy.Send();
    if (WeaponPurchaseSave* save = Memory()) {
        // Only slots in LastPurchase mode are recorded here. Those in LastInventory mode are
        // recorded by OnHeldChanged, once the weapon is actually held.
        if (WeaponPurchaseSaveSlot* slot = save->GetSlot(weapon.WeaponType);
            slot && slot->mode == WeaponPurchaseSaveModes::LastPurchase) {
            save->Save(weapon);
        }
    }
    if (userAnalytics) {
        userAnalytics->OnUserSpendMoney(weapon.PriceInBattle);
    }
}

int WeaponShopScreen::SkinFor(const WeaponDef& weapon) const {
    // Without a skin of his own (or a profile) the server gives the weapon's first.
    return collectionModule ? collectionModule->GetOwnEquippedWeaponItemIdNum(weapon.Id) : -1;
}

const WeaponDef* WeaponShopScreen::AutoPickWeapon() const {
    const ITutorialPlayerState* state = LocalPlayerState();
    if (!weaponDefs || !state) {
        return nullptr;
    }
    // The order of the list is the order of preference. If no rifle qualifies but an SMG does, the
    // SMG is taken and pistols are not considered.
    for (const ShopCategory category : {ShopCategory::Rifle, ShopCategory::SMG, ShopCategory::Pistol}) {
        std::vector<const WeaponDef*> candidates;
        for (const WeaponDef& weapon : *weaponDefs) {
            // A purchase replaces what the slot holds: a weapon that is not dearer than that one would only take
            // the money for a worse gun, or the same gun again.
            const WeaponDef* held = HeldInSlotOf(weapon, *state);
            // With a weapon worth 2700 in the slot, another at 2700 for that slot is passed over,
            // while one at 3100 qualifies if the money covers it. An empty slot sets no such lower
            // limit.
            if (weapon.ShopCategory == category && weapon.PriceInBattle <= PlayerMoney() &&
                ShoppingZone::OnSaleTo(weapon, state->Team.Get()) && !EntityUtils::CheckPlayerHas(weapon, *state) &&
                !(held && held->PriceInBattle >= weapon.PriceInBattle)) {
                candidates.push_back(&weapon);
            }
        }
        if (!candidates.empty()) {
            // The pick among the candidates is random and not by price, so two presses with the
            // same money can give different weapons.
            return GlobalRandom().Pick(candidates);
        }
    }
    return nullptr;
}

void WeaponShopScreen::UpdateRebuyButton() {
    WeaponPurchaseSave* save = Memory();
    const int cost = save ? save->RelevantCost() : 0;
    // A zero cost means there is nothing left to buy, so no offer is made even though a save
    // exists.
    const bool offered = save && save->Exists() && !save->Recent() && cost > 0;
    // At most one of the two buttons is visible. At a cost of 3200 the enabled one needs at least
    // 3200 in hand, and with 3000 the disabled one appears.
    SetShown(rebuyEnabledButton, offered && PlayerMoney() >= cost);
    SetShown(rebuyDisabledButton, offered && PlayerMoney() < cost);
    if (!offered) {
        return;
    }
    if (rebuyLabelEnabled) {
        rebuyLabelEnabled->Text = FormatOne(Text(rebuyLabelEnabledKey), cost);
    }
    if (rebuyLabelDisabled) {
        rebuyLabelDisabled->Text = FormatOne(Text(rebuyLabelDisabledKey), cost);
    }
}

void WeaponShopScreen::UpdateMoneyLabel(int money) {
    Console::Info("WeaponShopScreen MoneyLabel is updated to {}", money);
    if (moneyLabel) {
        moneyLabel->Text = fmt::format("{}$", money);
    }
}

void WeaponShopScreen::UpdateMoneyLabel() {
    UpdateMoneyLabel(PlayerMoney());
}

void WeaponShopScreen::OnMoneyChanged(int money) {
    Console::Info("hudData.Money.Value changed to {}", money);
    // The rebuy buttons are not touched here. They are refreshed after a purchase, when a held
    // weapon or the round's phase changes, and when the menu opens.
    UpdateMoneyLabel(money);
}

void WeaponShopScreen::OnHeldChanged(const WeaponDef* weapon, WeaponType type, std::size_t slotIndex) {
    if (slotIndex < inventorySlots.size() && inventorySlots[slotIndex]) {
        inventorySlots[slotIndex]->Set(weapon);
    }
    // An emptied slot clears its picture above but leaves the memory alone, so losing a weapon
    // does not erase what can be rebought.
    if (WeaponPurchaseSave* save = Memory(); save && weapon) {
        WeaponPurchaseSaveSlot* slot = save->GetSlot(type);
        if (slot && slot->mode == WeaponPurchaseSaveModes::LastInventory &&
            !(slot->weapon && slot->weapon->IdNumber == weapon->IdNumber)) {
            save->Save(*weapon);
        }
    }
    // What is held affects what a rebuy still has to cover, so the offer is worked out again even
    // when nothing was saved.
    UpdateRebuyButton();
}

void WeaponShopScreen::OnPrimaryChanged(const WeaponDef* weapon) {
    // The index follows the order of inventorySlots, where the secondary comes first, and not the
    // order of the weapon types.
    OnHeldChanged(weapon, WeaponType::Primary, 1);
}

void WeaponShopScreen::OnSecondaryChanged(const WeaponDef* weapon) {
    OnHeldChanged(weapon, WeaponType::Secondary, 0);
}

void WeaponShopScreen::OnGrenadeChanged(const WeaponDef* weapon) {
    OnHeldChanged(weapon, WeaponType::Grenade, 2);
}

void WeaponShopScreen::OnGamePhaseSwitch(RoundMode mode) {
    WeaponPurchaseSave* save = Memory();
    if (!save) {
        return;
    }
    // The start of buying closes the past round for the memory, while the results wipe it so that
    // nothing carries over from a finished match.
    if (mode == RoundMode::BuyWeapons) {
        save->OnRoundEnds();
    } else if (mode == RoundMode::Results) {
        save->Clear();
    }
    UpdateRebuyButton();
}

void WeaponShopScreen::OnGamePhaseEnded(RoundMode mode) {
    // What was bought while warming up is forgotten when that phase ends, so the rounds that
    // follow do not offer it.
    if (mode == RoundMode::WarmingUp) {
        if (WeaponPurchaseSave* save = Memory()) {
            save->Clear();
        }
        UpdateRebuyButton();
    }
}

void WeaponShopScreen::OnTeamSwitched(const TeamSwitchedSignal& /*signal*/) {
    if (WeaponPurchaseSave* save = Memory()) {
        // What is on sale depends on the team, so purchases made for the former side are not
        // offered to the new one.
        save->Clear();
    }
    UpdateRebuyButton();
}

void WeaponShopScreen::OnBackClicked() {
    SwitchMenu(Menues::Categories);
}

void WeaponShopScreen::OnCloseClicked() {
    if (!GUI) {
        return;
    }
    if (PlayerSettings::ShootingSelectionPopUpDisplayed()) {
        GUI->Show<HUD>();
        return;
    }
    // The one-time choice of the shooting mode comes before the first HUD of an installation.
    if (const std::optional<ScreenClass> popup = ScreenTemplates::FindClass("ShootingModeSelectionPopup")) {
        GUI->Show(*popup);
    } else {
        // If there is no such popup template, the menu still gives way to the HUD, so the player
        // is not stuck in it.
        GUI->Show<HUD>();
    }
}

void WeaponShopScreen::OnRebuyEnabledClicked() {
    // The memory is looked up only once the grace is over. During it the pointer is null and the
    // tap does nothing.
    if (WeaponPurchaseSave* save = TakesTaps() ? Memory() : nullptr) {
        TryBuy(*save);
    }
}

void WeaponShopScreen::OnRebuyDisabledClicked() {
    // Needs no grace check, since this button only reports the lack of money and cannot buy.
    if (signalBus) {
        signalBus->FireSignal(NotEnoughMoneySignal{});
    }
}

void WeaponShopScreen::OnAutobuyClicked() {
    if (!TakesTaps()) {
        return;
    }
    if (const WeaponDef* weapon = AutoPickWeapon()) {
        // The pick looks at team and price but not at where the player stands, so TryBuy still has
        // to check the place.
        TryBuy(*weapon);
    } else if (signalBus) {
        signalBus->FireSignal(NotEnoughMoneySignal{});
    }
}

void WeaponShopScreen::OnBonusLabelClicked() {
    // One box at a time: a second one would overwrite the handle, and the first could no longer be
    // closed from here.
    if (!GUI || dialogueScreen) {
        return;
    }
    dialogueScreen = GUI->Show<MessageBoxScreen>(GuiScreenType::Dialog);
    if (!dialogueScreen) {
        return;
    }
    const bool enabled = BonusCashEnabled();
    const std::string caption = Text(enabled ? "BonusCashHintLabelEnabled" : "BonusCashHintLabelDisabled");
    const std::string message =
        FormatOne(Text(enabled ? "BonusCashHintMessageEnabled" : "BonusCashHintMessageDisabled"), BonusCashAmount());
    // The OK button goes through CloseDialogue instead of closing the box directly, so that the
    // handle is cleared too. Otherwise Update would go on treating the box as open.
    dialogueScreen->Setup(
        caption, message, Text("SystemOK"), [this] { CloseDialogue(); }, MessageBoxButtonOptions::Green, {}, {},
        MessageBoxButtonOptions::Red, nullptr, false);
}

void WeaponShopScreen::CloseDialogue() {
    if (dialogueScreen) {
        // The member is cleared before the box is closed. If closing it leads back here through
        // the screen's close event, the second call finds nothing to do.
        const Handle<MessageBoxScreen> dialog = dialogueScreen;
        dialogueScreen = nullptr;
        dialog->Close();
    }
}

// WeaponShopButton

void WeaponShopButton::Wake() {
    BuildUp();
    if (const Handle<Button> button = GetComponent<Button>()) {
        button->Clicked.Subscribe(this, &WeaponShopButton::ShowScreen);
    }
    if (HUDData) {
        HUDData->InShoppingZone.Bind(this, &WeaponShopButton::OnInShoppingZone);
        _bound = true;
    }
}

void WeaponShopButton::OnDestroy() {
    if (_bound && HUDData) {
        HUDData->InShoppingZone.Unbind(this);
    }
}

void WeaponShopButton::OnInShoppingZone(bool inZone) {
    // Hides the button's whole object, not just its picture, so it takes no clicks outside the
    // zone.
    SetShown(Handle<SceneObject>(&Object()), inZone);
}

void WeaponShopButton::Update() {
    if (!Input::WentDown(hotKey)) {
        return;
    }
    // The exit box or a dialog over the HUD keeps the key: the menu would open under it and take its Escape.
    if (GUI) {
        const Handle<HUD> hud = GUI->Get<HUD>();
        // Checked before either branch, so the key neither opens nor closes the menu while such a
        // box is in front.
        if ((hud && hud->IsExitDialogOpen()) || GUI->AnyVisibleDialog()) {
            return;
        }
    }
    if (!toggled) {
        ShowScreen();
        return;
    }
    // While the player is dead the key does nothing.
    if (const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer(); local && local->IsAlive()) {
        CloseScreen();
    }
}

void WeaponShopButton::ShowScreen() {
    toggled = true;
    if (!GUI) {
        return;
    }
    // The score board is hidden first, so that it does not stay up together with the menu.
    if (const Handle<ScoreScreen> board = GUI->Get<ScoreScreen>()) {
        GUI->Hide(board->Object());
    }
    if (const Handle<WeaponShopScreen> shop = GUI->Show<WeaponShopScreen>()) {
        // Gives the screen the way back: its OnDisable resets toggled through this handle. Without
        // it, a menu closed by Escape or the close button would leave the flag set, and the next
        // key press would try to close instead of open.
        shop->openedBy = this;
    }
}

void WeaponShopButton::CloseScreen() {
    toggled = false;
    if (GUI) {
        GUI->Show<HUD>();
    }
}

} // namespace kovar
