// A new player's road through the meta-game, from an empty data folder, through the real input path on a simulated
// clock: the agreement, a new name, avatar and flag, a won match that reaches the first league, its prize, the vault
// pass, cases bought and opened, a skin crafted and equipped. A restart finds all of it, and the next match wears the
// skin.

#include "engine/canvas/toggle.h"
#include "engine/input/input.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/modules/collection_module.h"
#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/lootbox_module.h"
#include "sharedlogic/modules/money_module.h"
#include "sharedlogic/modules/player_identity.h"
#include "sharedlogic/modules/premium_shop_module.h"
#include "sharedlogic/modules/storage_module.h"
#include "social/ads/ads_manager.h"
#include "social/analytics/analytics_utils.h"
#include "support/folders.h"
#include "support/free_port.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/lootbox/lootbox_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::IsEmpty;

/// Bots that stand still and nobody who can die: the round runs out, which the defenders win, and one round wins the
/// match.
constexpr const char* MatchConfig = R"({"BotsDontMove": true, "NobodyCanDie": true, "MaxTeamScore": 1})";

/// Only listens.
class Listener final : public Component {};

/// One start of the game on a data folder, which it quits at the end.
class Game {
public:
    explicit Game(const std::filesystem::path& data) : _game({.Config = MatchConfig, .DataFolder = data}), _ui(_game) {
        AnalyticsUtils::WantShowRateUs = false;
        AnalyticsUtils::RateUsDisplayed = false;
        EXPECT_TRUE(_game.RunStartup());
        NetHeadlessUtils::SetServerPort(FreePort());
        AdsManager::SetWantShowInterstitial(false);
        // The store answers a frame after it was asked.
        _game.RunFrames(3);
    }

    ~Game() {
        _game.Quit(0);
        _game.RunFrames(1);
        AnalyticsUtils::WantShowRateUs = false;
        AnalyticsUtils::RateUsDisplayed = false;
    }

    template <class T>
    T& Module() {
        return *_game.Resolve<ISharedLogic>()->GetModule<T>();
    }
    const ItemDef& Item(std::string_view id) { return *_game.Resolve<DefDict<ItemDef>>()->Find(id); }
    Handle<LootboxScreen> Cases() { return _game.Resolve<Gui>()->Get<LootboxScreen>(); }

    /// The ids of the items that the player owns.
    std::vector<std::string> Owned() {
        std::vector<std::string> owned;
        for (const ItemDef& item : *_game.Resolve<DefList<ItemDef>>()) {
            if (Module<StorageModule>().UserHasItem(item.Id)) {
                owned.push_back(item.Id);
            }
        }
        return owned;
    }

    /// No label overflows, leaves the screen or shows a text key.
    void ExpectClean(const char* where) {
        EXPECT_THAT(_ui.TextFaults({"Kovar", Module<PlayerIdentity>().PlayerName.Value()}), IsEmpty()) << where;
    }

    /// From the menu's Battle, declining the video, onto the defenders' side.
    void ToMatch() {
        ASSERT_TRUE(_ui.BattleToTeamChoice());
        Logged("BattleStarter: PlayerVictoryCount isn't big enough");
        ASSERT_TRUE(_ui.Tap("TeamSelectionScreen/Defenders"));
        ASSERT_TRUE(_game.RunUntil(
            [] { return PlayerStaticAccess::LocalPlayer() && PlayerStaticAccess::LocalPlayer()->Exist(); }));
        ASSERT_TRUE(_ui.WaitFor("WeaponShopScreen/Close", 40) && _ui.Tap("WeaponShopScreen/Close"));
        if (_game.RunUntil([this] { return _ui.IsShown("ShootingModeSelectionPopup/Auto/Choose"); }, 2)) {
            ASSERT_TRUE(_ui.Tap("ShootingModeSelectionPopup/Auto/Choose"));
        }
        ASSERT_TRUE(_ui.WaitFor("HUD/Reload"));
    }

    /// Claims the case in front, lets it open, and goes on.
    void OpenOneCase() {
        ASSERT_TRUE(
            _game.RunUntil([&] { return Cases() && Cases()->Phase() == LootboxScreen::Phases::CurrentCaseShown; }));
        ASSERT_TRUE(_ui.Tap("LootboxScreen/Claim"));
        ASSERT_TRUE(_game.RunUntil([&] { return Cases()->Phase() == LootboxScreen::Phases::CurrentItemShown; }));
        ExpectClean("lootbox card");
        ASSERT_TRUE(_ui.Tap("LootboxScreen/Skip"));
    }

    TestApplication _game;
    UiDriver _ui;
};

TEST(MetaGameRoad, FromAnEmptyFolderToACraftedSkinWornInAMatchAfterARestart) {
    const TemporaryFolder folder;
    std::string league;
    std::string prize;
    std::string crafted;
    std::vector<std::string> owned;
    int tokens = 0;
    {
        Game game(folder.Path());
        UiDriver& ui = game._ui;

        // The agreement, then the name, the avatar and the flag from the player's card.
        ASSERT_TRUE(ui.AcceptAgreement());
        ASSERT_TRUE(ui.Tap("MainMenuScreen/Player"));
        ASSERT_TRUE(ui.Tap("SettingsScreen/ChangeName"));
        ASSERT_TRUE(ui.Enter("ChangeNamePopup/Input", "Wren"));
        ASSERT_TRUE(ui.Tap("ChangeNamePopup/Apply"));
        ASSERT_TRUE(ui.WaitUntilGone("ChangeNamePopup/Input"));
        ASSERT_TRUE(ui.Tap("SettingsScreen/ChooseAvatar"));
        ASSERT_TRUE(ui.Tap("AvatarSelectionPopup/Buttons - avatarBolt/Face"));
        ASSERT_TRUE(ui.Tap("AvatarSelectionPopup/Apply"));
        ASSERT_TRUE(ui.WaitUntilGone("AvatarSelectionPopup/Apply"));
        ASSERT_TRUE(ui.Tap("SettingsScreen/ChooseFlag"));
        Logged("ФЛАГ: ");
        Logged("КОЛЛЕКЦИЯ ФЛАГОВ:");
        ASSERT_TRUE(ui.Tap("FlagSelectionPopup/Buttons - flag_at/Face"));
        ASSERT_TRUE(ui.Tap("FlagSelectionPopup/Apply"));
        ASSERT_TRUE(ui.WaitUntilGone("FlagSelectionPopup/Apply"));
        ASSERT_TRUE(ui.EscapeCloses("SettingsScreen/ChangeName"));
        EXPECT_EQ(ui.TextOf("MainMenuScreen/Player/Name"), "Wren");

        // A won match: the defenders hold until the round runs out.
        game.ToMatch();
        ASSERT_TRUE(ui.WaitLookingAround([&] { return ui.IsShown("RewardScreen/Exit"); }, 180));
        if (game._game.RunUntil([&] { return ui.IsShown("AdsOfferPopUp/Buttons/Cancel"); }, 2)) {
            ASSERT_TRUE(ui.Tap("AdsOfferPopUp/Buttons/Cancel"));
        }
        ASSERT_TRUE(ui.Tap("RewardScreen/Exit"));
        ASSERT_TRUE(game._game.RunInRealTimeUntil([&] { return ui.IsShown("MainMenuScreen/Battle"); }));
        LadderModule& ladder = game.Module<LadderModule>();
        EXPECT_EQ(ladder.PlayerVictoryCount.Value(), 1);
        const LadderLeagueDef& first = *ladder.CurrentLeagues().front();
        ASSERT_GE(ladder.PlayerRating.Value(), first.MaxRating) << "one win reaches the first league";
        league = first.Id;
        prize = first.PrizeB;

        // Its prize, then the vault pass, which brings the other prize too: a case, which opens over the ladder.
        ASSERT_TRUE(ui.Tap("MainMenuScreen/Ladder") && ui.WaitFor("LadderScreen/Strip"));
        ASSERT_TRUE(ui.Tap("LadderScreen/" + league + "/Claim"));
        ASSERT_TRUE(ui.Tap("ChooseRewardPopup/B/Prize"));
        ASSERT_TRUE(ui.Tap("ChooseRewardPopup/Claim"));
        ASSERT_TRUE(ui.WaitUntilGone("ChooseRewardPopup/Claim"));
        EXPECT_TRUE(game.Module<StorageModule>().UserHasItem(prize));
        ASSERT_TRUE(ui.Tap("LadderScreen/UnlockVault"));
        ASSERT_TRUE(ui.WaitFor("GenericMessageBoxScreen/Buttons/A") && ui.Tap("GenericMessageBoxScreen/Buttons/A"));
        ASSERT_TRUE(game._game.RunUntil([&] { return ladder.IsVaultUnlocked(); }));
        game.OpenOneCase();
        ASSERT_TRUE(ui.WaitFor("LadderScreen/Strip"));
        EXPECT_EQ(ui.TextOf("LadderScreen/Vault/Mode"), "Vault (open)");
        ASSERT_TRUE(ui.EscapeCloses("LadderScreen/Strip"));

        // Five cases from the shop: one opened by hand, the rest at once.
        ASSERT_TRUE(ui.Tap("MainMenuScreen/Shop"));
        ASSERT_TRUE(ui.WaitFor("PremiumShopScreen/Case1/Buy"));
        game._game.RunFrames(4);
        std::vector<std::string> drawn;
        LootboxModule& cases = game.Module<LootboxModule>();
        auto& ear = Spawn<Listener>();
        cases.OnLootboxOpened.Subscribe(
            &ear, [&](const LootboxDef&, const ItemDef& item, bool) { drawn.push_back(item.Id); });
        ASSERT_TRUE(ui.Tap("PremiumShopScreen/Case1/Buy"));
        ASSERT_TRUE(ui.WaitFor("GenericMessageBoxScreen/Buttons/A") && ui.Tap("GenericMessageBoxScreen/Buttons/A"));
        game.OpenOneCase();
        ASSERT_TRUE(
            game._game.RunUntil([&] { return game.Cases()->Phase() == LootboxScreen::Phases::CurrentCaseShown; }));
        ASSERT_TRUE(ui.Tap("LootboxScreen/ClaimAll"));
        ASSERT_TRUE(ui.WaitFor("PremiumShopScreen/Case1/Buy"));
        cases.OnLootboxOpened.Unsubscribe(&ear);
        EXPECT_EQ(drawn.size(), 5U);
        for (const std::string& item : drawn) {
            EXPECT_TRUE(game.Module<StorageModule>().UserHasItem(item)) << item;
        }
        EXPECT_EQ(game.Module<KovarPremiumShopModule>().PurchasesCount(), 2);
        ASSERT_TRUE(ui.EscapeCloses("PremiumShopScreen/Case1/Buy"));

        // The cheapest defenders' outfit part that the cases did not bring, crafted with tokens from videos.
        ASSERT_TRUE(ui.Tap("MainMenuScreen/Collection"));
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Classes/skin"));
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Teams/ct"));
        const ItemDef* target = nullptr;
        for (const char* id : {"ct_torso_ranger", "ct_legs_ranger", "ct_head_ranger"}) {
            if (!game.Module<StorageModule>().UserHasItem(id)) {
                target = &game.Item(id);
                break;
            }
        }
        ASSERT_TRUE(target) << "the cases brought all three";
        crafted = target->Id;
        MoneyModule& money = game.Module<MoneyModule>();
        const Handle<AdsManager> ads = game._game.Resolve<AdsManager>().Get();
        for (int video = 0; money.Tokens() < target->CraftingPriceInTokens && video < 4; ++video) {
            ASSERT_TRUE(ui.Tap("UiCollectionsScreen/AdTokens"));
            ASSERT_TRUE(ui.WaitFor("AdVideoCard/Skip"));
            ASSERT_TRUE(ui.WaitUntilGone("AdVideoCard/Skip"));
            game._game.RunFrames(2);
            game._game.Clock.Advance(ads->TokensInterval().TotalSeconds() + 1);
            game._game.RunFrames(2);
        }
        ASSERT_GE(money.Tokens(), target->CraftingPriceInTokens);
        const int before = money.Tokens();
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Subclasses/" + target->SubClass));
        if (!ui.Get<Toggle>("UiCollectionsScreen/ShowLocked/Switch").IsOn()) {
            ASSERT_TRUE(ui.Tap("UiCollectionsScreen/ShowLocked/Switch"));
        }
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/" + crafted + "/Tile"));
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Info/Craft/Button"));
        ASSERT_TRUE(ui.Tap("UiCraftConfirmPopup/Confirm"));
        ASSERT_TRUE(ui.WaitUntilGone("UiCraftConfirmPopup/Confirm"));
        EXPECT_EQ(money.Tokens(), before - target->CraftingPriceInTokens);
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Info/Equip/Button"));
        game._game.RunFrames(2);
        EXPECT_TRUE(ui.IsShown("UiCollectionsScreen/" + crafted + "/Equipped"));
        game.ExpectClean("collections");
        ui.Press(KeyCode::Escape);
        ASSERT_TRUE(ui.WaitFor("MainMenuScreen/Battle"));

        owned = game.Owned();
        tokens = money.Tokens();
        Logged("Ad ");
        Logged("Rewarding player");
    }

    // A new start on the same folder finds all of it.
    Game game(folder.Path());
    UiDriver& ui = game._ui;
    ASSERT_TRUE(ui.WaitFor("MainMenuScreen/Battle"));
    EXPECT_FALSE(ui.IsShown("AgreementPopup/Accept"));
    const PlayerIdentity& identity = game.Module<PlayerIdentity>();
    EXPECT_EQ(identity.PlayerName.Value(), "Wren");
    EXPECT_EQ(identity.Avatar.Value()->Id, "avatarBolt");
    EXPECT_EQ(identity.Flag.Value()->Id, "flag_at");
    EXPECT_EQ(ui.TextOf("MainMenuScreen/Player/Name"), "Wren");
    LadderModule& ladder = game.Module<LadderModule>();
    EXPECT_EQ(ladder.PlayerVictoryCount.Value(), 1);
    EXPECT_EQ(ladder.GetLeagueState(league).ChosenPrize, prize);
    EXPECT_TRUE(ladder.IsVaultUnlocked());
    EXPECT_EQ(game.Module<KovarPremiumShopModule>().PurchasesCount(), 2);
    EXPECT_EQ(game.Owned(), owned);
    EXPECT_EQ(game.Module<MoneyModule>().Tokens(), tokens);
    EXPECT_TRUE(game.Module<CollectionModule>().IsOwnSkinItemEquipped(crafted, "ct"));

    // And the screens show it.
    ASSERT_TRUE(ui.Tap("MainMenuScreen/Ladder") && ui.WaitFor("LadderScreen/Strip"));
    EXPECT_TRUE(ui.IsShown("LadderScreen/" + league + "/Received"));
    EXPECT_EQ(ui.TextOf("LadderScreen/Vault/Mode"), "Vault (open)");
    ASSERT_TRUE(ui.EscapeCloses("LadderScreen/Strip"));
    ASSERT_TRUE(ui.Tap("MainMenuScreen/Collection"));
    ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Classes/skin"));
    ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Teams/ct"));
    ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Subclasses/" + game.Item(crafted).SubClass));
    EXPECT_TRUE(ui.IsShown("UiCollectionsScreen/" + crafted + "/Equipped"));
    ui.Press(KeyCode::Escape);
    ASSERT_TRUE(ui.WaitFor("MainMenuScreen/Battle"));

    // The next match: the defender wears it.
    const int number = game.Item(crafted).IdNumber;
    game.ToMatch();
    const auto worn = [&] {
        const ITutorialPlayerState& state = PlayerStaticAccess::LocalPlayer()->State();
        const int parts[] = {state.CharacterSkin.ItemId0.Get(), state.CharacterSkin.ItemId1.Get(),
                             state.CharacterSkin.ItemId2.Get()};
        return std::ranges::find(parts, number) != std::end(parts);
    };
    EXPECT_TRUE(game._game.RunUntil(worn, 5)) << crafted;
    ui.Press(KeyCode::Escape);
    ASSERT_TRUE(ui.WaitFor("MessageBoxScreen"));
    ASSERT_TRUE(ui.TapText("Yes"));
    ASSERT_TRUE(game._game.RunInRealTimeUntil([&] { return ui.IsShown("MainMenuScreen/Battle"); }));
}

} // namespace
} // namespace kovar
