/*
 * Plays the menu through its screens and checks the shared logic behind them: ladder and vault
 * pass, test store, profile popups, rating prompt and premium shop. Most tests build a Menu, which
 * starts a game and accepts the agreement, then mix taps through the UiDriver with commands
 * through SharedLogicCommand. A few frames usually follow, so that screens and purchases catch up
 * before texts and modules are read. Restart tests give one data folder to successive Menus, so
 * each game has to end before the next begins. The last tests call static helpers of Purchaser
 * without a game.
 */
#include "content/screens/item_icons.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/core/date_time.h"
#include "engine/input/input.h"
#include "engine/scene/platform.h"
#include "engine/services/browser.h"
#include "foundation/config/config.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/backend/shared_time.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/analytics_module.h"
#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/player_identity.h"
#include "sharedlogic/modules/premium_shop_module.h"
#include "social/analytics/analytics_utils.h"
#include "support/folders.h"
#include "support/log_watch.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/menu/ladder_screen.h"
#include "ui/menu/rate_us_screen.h"
#include "ui/shop/purchaser.h"
#include "ui/shop/store_service.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::IsEmpty;

/// The menu of a game whose agreement has been accepted.
class Menu {
public:
    // The defaults, an empty path and an empty JSON object, suit a test that neither restarts nor
    // needs settings. A test that restarts passes the same folder to each Menu.
    explicit Menu(const std::filesystem::path& data = {}, std::string config = "{}")
        : _game({.Config = std::move(config), .DataFolder = data}), _ui(_game) {
        // EXPECT and not ASSERT: a fatal assertion returns from its function, which GoogleTest
        // does not allow in a constructor. A failed start is therefore recorded and the test body
        // still runs.
        EXPECT_TRUE(_game.RunStartup());
        _game.RunFrames(3);
        EXPECT_TRUE(_ui.AcceptAgreement(true));
        EXPECT_TRUE(_ui.WaitFor("MainMenuScreen/Battle"));
        // The store answers a frame after it was asked.
        _game.RunFrames(3);
    }

    // Quits and runs one more frame, so that the game can act on the quit before its members are
    // destroyed. The restart tests depend on this end when they open the same folder again.
    ~Menu() {
        _game.Quit(0);
        _game.RunFrames(1);
    }

    // Looks the module up on each call instead of caching it, so the answer belongs to this Menu's
    // game and not to one from before a restart.
    LadderModule& Ladder() { return *_game.Resolve<ISharedLogic>()->GetModule<LadderModule>(); }
    int Purchases() { return _game.Resolve<ISharedLogic>()->GetModule<KovarPremiumShopModule>()->PurchasesCount(); }
    StoreService& Store() { return *_game.Resolve<StoreService>(); }
    Purchaser& Shop() { return *_game.Resolve<Purchaser>(); }

    // Needs the main menu on show. A failed tap ends the chain, so no time is spent waiting for a
    // screen that was not asked for.
    bool OpenLadder() { return _ui.Tap("MainMenuScreen/Ladder") && _ui.WaitFor("LadderScreen/Strip"); }

    /// Buys the vault pass from the ladder screen, answering the store's box with `answer`.
    bool BuyVaultPass(const char* answer) {
        // "A" pays and "B" cancels. True means that the box was answered and has gone, not that
        // the pass is granted: the grant comes later, so callers run three frames before they look
        // at the vault. The chain stops at the first step that fails.
        return _ui.Tap("LadderScreen/UnlockVault") && _ui.WaitFor("GenericMessageBoxScreen/Buttons/A") &&
               _ui.Tap(std::string("GenericMessageBoxScreen/Buttons/") + answer) &&
               _ui.WaitUntilGone("GenericMessageBoxScreen/Buttons/A");
    }

    // Declared before _ui because members are built in the order of declaration, and the driver
    // takes the game in its constructor. Destruction runs the other way, so the driver goes first.
    TestApplication _game;
    UiDriver _ui;
};

TEST(LadderMenu, ShowsTheSeasonOffersAReachedLeagueAndClaimsThePrizeThatIsChosen) {
    Menu menu;
    ASSERT_TRUE(menu.OpenLadder());
    LadderModule& ladder = menu.Ladder();
    const std::vector<const LadderLeagueDef*> leagues = ladder.CurrentLeagues();
    ASSERT_FALSE(leagues.empty());
    const LadderLeagueDef& first = *leagues.front();
    // League ids serve as path segments, so this prefix reaches each element in the row of the
    // first league.
    const std::string row = "LadderScreen/" + first.Id;
    EXPECT_TRUE(menu._ui.IsShown(row + "/Unreached"));
    EXPECT_FALSE(menu._ui.IsShown(row + "/Claim"));
    EXPECT_EQ(menu._ui.TextOf(row + "/Panel/Top/Name"), "Iron I");
    EXPECT_TRUE(menu._ui.IsShown("LadderScreen/" + ladder.CurrentGroups().front()->Id + "/Name"));
    EXPECT_EQ(menu._ui.TextOf("LadderScreen/Vault/Stash"), "Prizes waiting: 0");
    EXPECT_THAT(menu._ui.TextFaults({"Kovar"}), IsEmpty());
    // The prizes share their icons with the collection and the cases: a ladder opened first leaves them pictures.
    const SpritePtr caseIcon = ItemIconAtlas()->Find("lootbox_supply");
    ASSERT_TRUE(caseIcon);
    EXPECT_TRUE(std::holds_alternative<Sprite::Picture>(caseIcon->Content));

    // The command changes the shared logic directly while the ladder screen is open. The two
    // frames after it let the row swap its Unreached mark for the Claim button.
    SharedLogicCommand::LadderModule::AddPlayerRating(first.MaxRating);
    menu._game.RunFrames(2);
    ASSERT_TRUE(menu._ui.IsShown(row + "/Claim")) << "a rating equal to the top reaches the league";

    // The hint takes the first Escape, the screen the second.
    ASSERT_TRUE(menu._ui.Tap(row + "/PrizeA"));
    ASSERT_TRUE(menu._ui.WaitFor("LadderHintPopup/OK"));
    ASSERT_TRUE(menu._ui.EscapeCloses("LadderHintPopup/OK"));
    EXPECT_TRUE(menu._ui.IsShown("LadderScreen/Strip"));

    // Escape closes the prize dialog and claims nothing.
    ASSERT_TRUE(menu._ui.Tap(row + "/Claim"));
    ASSERT_TRUE(menu._ui.WaitFor("ChooseRewardPopup/Claim"));
    ASSERT_TRUE(menu._ui.EscapeCloses("ChooseRewardPopup/Claim"));
    EXPECT_TRUE(menu._ui.IsShown("LadderScreen/Strip"));
    // An empty ChosenPrize is how a league without a claim reads. Checking it here shows that
    // opening and leaving the dialog wrote nothing.
    EXPECT_TRUE(ladder.GetLeagueState(first.Id).ChosenPrize.empty());

    ASSERT_TRUE(menu._ui.Tap(row + "/Claim"));
    ASSERT_TRUE(menu._ui.WaitFor("ChooseRewardPopup/Claim"));
    EXPECT_TRUE(menu._ui.IsShown("ChooseRewardPopup/ClaimBoth"));
    // The choice and the claim are separate steps. Tapping the B tile selects, Claim commits, and
    // ChosenPrize must then hold the id of PrizeB, which ties the tapped tile to the stored prize.
    ASSERT_TRUE(menu._ui.Tap("ChooseRewardPopup/B/Prize"));
    ASSERT_TRUE(menu._ui.Tap("ChooseRewardPopup/Claim"));
    ASSERT_TRUE(menu._ui.WaitUntilGone("ChooseRewardPopup/Claim"));
    EXPECT_EQ(ladder.GetLeagueState(first.Id).ChosenPrize, first.PrizeB);
    menu._game.RunFrames(2);
    EXPECT_TRUE(menu._ui.IsShown(row + "/Received"));
    EXPECT_FALSE(menu._ui.IsShown(row + "/Claim")) << "a claimed league offers no second claim";
    EXPECT_TRUE(menu._ui.IsShown(row + "/InVault/Vault"));
    // No vault pass was bought in this test, so the claimed league adds its vault prize to the
    // ones that wait, and the count goes from 0 to 1.
    EXPECT_EQ(menu._ui.TextOf("LadderScreen/Vault/Stash"), "Prizes waiting: 1");

    ASSERT_TRUE(menu._ui.EscapeCloses("LadderScreen/Strip"));
    EXPECT_FALSE(menu._ui.IsShown("MessageBoxScreen/Buttons/B")) << "one Escape did two things";
}

TEST(LadderMenu, TheVaultPassIsBoughtThroughTheTestStoreAndACancelledOneGrantsNothing) {
    Menu menu;
    ASSERT_TRUE(menu.OpenLadder());
    int successes = 0;
    // Counts the successes and checks their product. The counter has to stay at 0 through the
    // cancelled payment and the unknown product, and reach 1 with the paid one.
    menu.Shop().OnPurchaseSuccessfull.Subscribe(&menu.Shop(), [&](const std::string& id) {
        EXPECT_EQ(id, "vault_pass");
        ++successes;
    });

    // A second tap while the payment runs starts nothing.
    ASSERT_TRUE(menu._ui.Tap("LadderScreen/UnlockVault"));
    // Goes straight to the purchaser while the store's box is still open. The false result and the
    // single log entry show that the running payment is kept and no second one begins.
    EXPECT_FALSE(menu.Shop().BuyProductID("vault_pass"));
    EXPECT_EQ(Logged("Payment process has already startet before"), 1);
    ASSERT_TRUE(menu._ui.Tap("GenericMessageBoxScreen/Buttons/B"));
    menu._game.RunFrames(3);
    EXPECT_FALSE(menu.Ladder().IsVaultUnlocked());
    EXPECT_FALSE(menu.Shop().PurchaseLoading());
    EXPECT_EQ(successes, 0);
    // Two screens whose names differ in the case of one letter: GenericMessageBoxScreen carries
    // the store's question, GenericMessageboxScreen is the processing box. Mixing them up would go
    // unnoticed here, since a check that something is not shown also passes for a wrong name.
    EXPECT_FALSE(menu._ui.IsShown("GenericMessageBoxScreen")) << "a cancelled purchase shows no failure";
    EXPECT_FALSE(menu._ui.IsShown("GenericMessageboxScreen")) << "the processing box stayed";

    // A product that the store does not offer leaves no payment box behind.
    EXPECT_FALSE(menu.Shop().BuyProductID("no_such_product"));
    EXPECT_EQ(Logged("either is not found or is not available"), 1);
    menu._game.RunFrames(2);
    EXPECT_FALSE(menu._ui.IsShown("GenericMessageboxScreen"));

    // The same product is now paid for. That this works after a cancelled and a refused attempt
    // shows that neither left the purchaser marked as busy.
    ASSERT_TRUE(menu.BuyVaultPass("A"));
    menu._game.RunFrames(3);
    EXPECT_TRUE(menu.Ladder().IsVaultUnlocked());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(menu.Purchases(), 1);
    // An empty list means that the store considers the purchase settled, so the next start has
    // nothing to deliver again.
    EXPECT_THAT(menu.Store().PendingTransactions(), IsEmpty());
    EXPECT_FALSE(menu._ui.IsShown("LadderScreen/UnlockVault"));
    EXPECT_EQ(menu._ui.TextOf("LadderScreen/Vault/Mode"), "Vault (open)");
    EXPECT_EQ(Logged("Unlocked!"), 1);
}

TEST(LadderMenu, HeadersAreAsWideAsTheirLeaguesTheStripScrollsToTheWaitingPrizeAndTheTimerCountsDown) {
    Menu menu;
    LadderModule& ladder = menu.Ladder();
    const std::vector<const LadderLeagueDef*> leagues = ladder.CurrentLeagues();
    // The numbers below rest on this size: the scroll position is a fraction of fifteen. A season
    // with another number of leagues is stopped here instead of failing further down with a
    // puzzling float.
    ASSERT_EQ(leagues.size(), 15U);
    // Brings the rating to the top of the fourth league. The loop then claims indexes 0 to 2,
    // which leaves index 3 as the reached league whose prize still waits.
    SharedLogicCommand::LadderModule::AddPlayerRating(leagues[3]->MaxRating);
    // The skins, not the cases: a case won opens itself over the menu.
    for (int league = 0; league < 3; ++league) {
        SharedLogicCommand::LadderModule::ChooseLeaguePrize(leagues[league]->Id, leagues[league]->PrizeB);
    }
    // The claims are made before the ladder is opened, because the place that the strip scrolls to
    // on opening is what is tested.
    menu._game.RunFrames(2);
    ASSERT_TRUE(menu.OpenLadder());
    const std::vector<const LadderLeagueGroupDef*> groups = ladder.CurrentGroups();
    const auto width = [&](const LadderLeagueGroupDef* group) {
        return RectTransform::Of(*menu._ui.Find("LadderScreen/Groups/" + group->Id)).Size().x;
    };
    EXPECT_FLOAT_EQ(width(groups.front()), 1500);
    EXPECT_FLOAT_EQ(width(groups.back()), 1600) << "the group that ends the season";
    // Three claimed leagues lie before the waiting one, so the strip has to open at 3 / 15 = 0.2
    // of its length.
    EXPECT_FLOAT_EQ(menu._ui.Get<ScrollView>("LadderScreen/Strip").NormalizedPosition(), 3.0f / 15);

    const Ticks remaining = ladder.GetRemainingTime(menu._game.Resolve<SharedTime>()->Now());
    // Half a second more than a day is left when the frame reads the clock.
    menu._game.Clock.Advance(TimeSpan{remaining - TicksPerDay}.TotalSeconds() - 0.5 - menu._game.FrameSeconds);
    menu._game.RunFrames(1);
    const auto timer = [&] { return menu._ui.TextOf("LadderScreen/Timer/Remain"); };
    EXPECT_EQ(timer(), "Season ends in 1d 00h");
    // One second and one frame later a little under 86399.5 seconds remain. That is less than a
    // day, so the text changes to a clock, and the fraction is dropped: 23:59:59.
    menu._game.Clock.Advance(1);
    menu._game.RunFrames(1);
    EXPECT_EQ(timer(), "Season ends in 23:59:59");
}

TEST(LadderMenu, PastTheSeasonsEndOneMessageTellsOfTheNewSeasonWithTheRatingAtZeroAndTheVaultLocked) {
    Menu menu;
    ASSERT_TRUE(menu.OpenLadder());
    ASSERT_TRUE(menu.BuyVaultPass("A"));
    // A rating above zero and an open vault give the change of season something to reset; without
    // them the checks for zero and locked would pass on a fresh profile as well.
    SharedLogicCommand::LadderModule::AddPlayerRating(100);
    menu._game.RunFrames(3);
    LadderModule& ladder = menu.Ladder();
    ASSERT_TRUE(ladder.IsVaultUnlocked());
    // Kept as a copy, so that it still holds the old id when the module has moved on to the next
    // season.
    const std::string season = ladder.CurrentSeasonId();
    const Ticks now = menu._game.Resolve<SharedTime>()->Now();
    // Leaves the ladder first, so that the season ends while the player is in the main menu and
    // the message has to appear there.
    ASSERT_TRUE(menu._ui.EscapeCloses("LadderScreen/Strip"));

    // Goes one second past the end and not exactly to it, so the outcome does not hang on how the
    // boundary itself is treated. Ten frames then leave room for the change of season and its
    // message.
    menu._game.Clock.Advance(TimeSpan{ladder.GetRemainingTime(now)}.TotalSeconds() + 1);
    menu._game.RunFrames(10);
    EXPECT_NE(ladder.CurrentSeasonId(), season);
    EXPECT_EQ(ladder.PlayerRating.Value(), 0);
    EXPECT_FALSE(ladder.IsVaultUnlocked());
    ASSERT_TRUE(menu._ui.IsShown("GenericMessageBoxScreen/Buttons/A"));
    EXPECT_EQ(menu._ui.TextOf("GenericMessageBoxScreen/Title"), "The season is over");
    ASSERT_TRUE(menu._ui.Tap("GenericMessageBoxScreen/Buttons/A"));
    // Ten more frames in the new season would give a message that is raised on each check the time
    // to come back.
    menu._game.RunFrames(10);
    EXPECT_FALSE(menu._ui.IsShown("GenericMessageBoxScreen/Buttons/A")) << "a second message";

    ASSERT_TRUE(menu.OpenLadder());
    EXPECT_TRUE(menu._ui.IsShown("LadderScreen/UnlockVault"));
    EXPECT_EQ(menu._ui.TextOf("LadderScreen/Vault/Mode"), "Vault");
}

TEST(LadderMenu, APurchaseWhoseClaimWasRefusedIsGrantedOnceAfterARestart) {
    const TemporaryFolder folder;
    {
        // The block ends this game before the loop below opens the same folder. What the first
        // game leaves there, the unsettled transaction included, is what the restarts begin with.
        Menu menu(folder.Path());
        ASSERT_TRUE(menu.OpenLadder());
        int successes = 0;
        menu.Shop().OnPurchaseSuccessfull.Subscribe(&menu.Shop(), [&] { ++successes; });
        // Frozen before the payment, so the store takes the purchase but the claim that would
        // grant it is refused. This separates being paid from being granted.
        menu._game.Resolve<RequestQueue>()->Freeze();
        ASSERT_TRUE(menu.BuyVaultPass("A"));
        menu._game.RunFrames(3);
        EXPECT_GE(Logged("request queue is frozen"), 1);
        // The result is dropped: the call is made for its effect on the log watch and not for the
        // count.
        Logged("stays pending");
        EXPECT_FALSE(menu.Ladder().IsVaultUnlocked());
        EXPECT_EQ(successes, 0) << "success was raised for a claim that never ran";
        // The transaction has to survive the refusal, because it is the record from which the next
        // start grants what was paid for.
        EXPECT_EQ(menu.Store().PendingTransactions().size(), 1U);
    }
    // Start 0 finds the pending transaction and grants it without a tap. Start 1 finds nothing
    // pending, so the count must still be 1; a 2 there would mean that the purchase was granted
    // again.
    for (int start = 0; start < 2; ++start) {
        Menu menu(folder.Path());
        EXPECT_TRUE(menu.Ladder().IsVaultUnlocked());
        EXPECT_EQ(menu.Purchases(), 1) << "start " << start;
        EXPECT_THAT(menu.Store().PendingTransactions(), IsEmpty());
    }
}

TEST(ProfilePopups, RenameChangeTheAvatarAndTheFlagAndTheCardFollows) {
    Menu menu;
    PlayerIdentity& identity = *menu._game.Resolve<ISharedLogic>()->GetModule<PlayerIdentity>();
    ASSERT_TRUE(menu._ui.Tap("MainMenuScreen/Settings"));
    ASSERT_TRUE(menu._ui.WaitFor("SettingsScreen/ChangeName"));

    ASSERT_TRUE(menu._ui.Tap("SettingsScreen/ChangeName"));
    ASSERT_TRUE(menu._ui.WaitFor("ChangeNamePopup/Input"));
    EXPECT_EQ(menu._ui.TextOf("ChangeNamePopup/Placeholder"), "Up to 10 characters");
    EXPECT_FALSE(menu._ui.Get<Button>("ChangeNamePopup/Apply").Interactable) << "nothing typed";
    EXPECT_FALSE(menu._ui.IsShown("ChangeNamePopup/Hint"));
    // Twenty-one characters against a limit of ten: "Marksman" takes eight, the space is the ninth
    // and the "o" the tenth, so "Marksman o" is what remains. The name is cut, not refused.
    ASSERT_TRUE(menu._ui.Enter("ChangeNamePopup/Input", "Marksman of the North"));
    ASSERT_TRUE(menu._ui.Tap("ChangeNamePopup/Apply"));
    ASSERT_TRUE(menu._ui.WaitUntilGone("ChangeNamePopup/Input"));
    EXPECT_EQ(identity.PlayerName.Value(), "Marksman o");

    // Within the cooldown the popup only tells why.
    ASSERT_TRUE(menu._ui.Tap("SettingsScreen/ChangeName"));
    ASSERT_TRUE(menu._ui.WaitFor("ChangeNamePopup/Hint"));
    EXPECT_FALSE(menu._ui.IsShown("ChangeNamePopup/Apply"));
    EXPECT_TRUE(menu._ui.IsShown("ChangeNamePopup/OK"));
    ASSERT_TRUE(menu._ui.EscapeCloses("ChangeNamePopup/Hint"));
    EXPECT_TRUE(menu._ui.IsShown("SettingsScreen/ChangeName")) << "Escape closed the popup and the screen";

    ASSERT_TRUE(menu._ui.Tap("SettingsScreen/ChooseAvatar"));
    ASSERT_TRUE(menu._ui.WaitFor("AvatarSelectionPopup/Buttons - avatarStar"));
    EXPECT_TRUE(menu._ui.IsShown("AvatarSelectionPopup/Buttons - avatarDefault/Used"));
    EXPECT_FALSE(menu._ui.Get<Button>("AvatarSelectionPopup/Apply").Interactable) << "the worn one is chosen";
    ASSERT_TRUE(menu._ui.Tap("AvatarSelectionPopup/Buttons - avatarFire/Face"));
    EXPECT_FALSE(menu._ui.Get<Button>("AvatarSelectionPopup/Apply").Interactable) << "a locked avatar was chosen";
    ASSERT_TRUE(menu._ui.Tap("AvatarSelectionPopup/Buttons - avatarStar/Face"));
    ASSERT_TRUE(menu._ui.Tap("AvatarSelectionPopup/Apply"));
    ASSERT_TRUE(menu._ui.WaitUntilGone("AvatarSelectionPopup/Apply"));
    EXPECT_EQ(identity.Avatar.Value()->Id, "avatarStar");

    ASSERT_TRUE(menu._ui.Tap("SettingsScreen/ChooseFlag"));
    ASSERT_TRUE(menu._ui.WaitFor("FlagSelectionPopup/Buttons - flag_br"));
    // The popup logs one entry for each flag definition, so the count must match the size of the
    // list. The cast keeps the comparison between two signed numbers.
    EXPECT_EQ(Logged("ФЛАГ: "), static_cast<int>(menu._game.Resolve<DefList<PlayerFlagDef>>()->size()));
    Logged("КОЛЛЕКЦИЯ ФЛАГОВ:");
    ASSERT_TRUE(menu._ui.Tap("FlagSelectionPopup/Buttons - flag_br/Face"));
    ASSERT_TRUE(menu._ui.Tap("FlagSelectionPopup/Apply"));
    ASSERT_TRUE(menu._ui.WaitUntilGone("FlagSelectionPopup/Apply"));
    EXPECT_EQ(identity.Flag.Value()->Id, "flag_br");
    EXPECT_THAT(menu._ui.TextFaults({"Kovar"}), IsEmpty());

    ASSERT_TRUE(menu._ui.EscapeCloses("SettingsScreen/ChangeName"));
    menu._game.RunFrames(2);
    EXPECT_EQ(menu._ui.TextOf("MainMenuScreen/Player/Name"), "Marksman o");
    // Asks whether the card has a picture at all; which flag was chosen is checked on the identity
    // above.
    EXPECT_TRUE(menu._ui.Get<ImageView>("MainMenuScreen/Player/Flag").Source);
}

TEST(RateUs, AfterTwoWinsAskFiveStarsGoToTheStoreAndFewerAreOfferedTheSurvey) {
    // Each rating needs a game of its own, because the answer is remembered in the analytics
    // module and the prompt is tested from the state before it.
    for (const int stars : {5, 3}) {
        Menu menu({}, R"({"StorePageUrl": "https://example.org/kovar"})");
        std::vector<std::string> opened;
        // Addresses go into a list instead of a browser, so that the five-star round can check the
        // exact page and the three-star round that none was opened.
        Browser::Redirect([&](const std::string& address) { opened.push_back(address); });
        SharedLogicCommand::LadderModule::ProcessMatchResults(true, 0);
        SharedLogicCommand::LadderModule::ProcessMatchResults(true, 0);
        AnalyticsUtils::WantShowRateUs = true;
        // A return to the menu asks, two seconds later.
        ASSERT_TRUE(menu._ui.Tap("MainMenuScreen/Settings"));
        ASSERT_TRUE(menu._ui.Tap("SettingsScreen/Back"));
        // One second is inside the delay of two, so the prompt must not be there yet. The wait
        // below then covers the rest.
        menu._game.RunSeconds(1);
        EXPECT_FALSE(menu._ui.IsShown("RateUsScreen/Star1"));
        ASSERT_TRUE(menu._ui.WaitFor("RateUsScreen/Star1"));
        EXPECT_TRUE(AnalyticsUtils::RateUsDisplayed);
        EXPECT_FALSE(AnalyticsUtils::WantShowRateUs);
        EXPECT_THAT(menu._ui.TextFaults({"Kovar"}), IsEmpty());

        ASSERT_TRUE(menu._ui.Tap("RateUsScreen/Star" + std::to_string(stars)));
        // Tries to overwrite the answer with one star. The rating read below must still be 5 or 3,
        // so a 1 would show that the second click counted.
        ASSERT_TRUE(menu._ui.Tap("RateUsScreen/Star1")) << "a second click is ignored";
        const Handle<RateUsScreen> screen = menu._game.Resolve<Gui>()->Get<RateUsScreen>();
        EXPECT_EQ(screen->Rating(), stars);
        EXPECT_TRUE(menu._game.Resolve<ISharedLogic>()->GetModule<AnalyticsModule>()->GetRateUsPassed());
        // Leaves the screen time to act on the star before its outcome is read: the store page for
        // five, an offer to continue to the survey for three.
        menu._game.RunSeconds(1.2);
        if (stars == 5) {
            EXPECT_THAT(opened, testing::ElementsAre("https://example.org/kovar"));
            ASSERT_TRUE(menu._ui.Tap("RateUsScreen/Finish"));
            ASSERT_TRUE(menu._ui.WaitUntilGone("RateUsScreen/Finish"));
        } else {
            EXPECT_THAT(opened, IsEmpty());
            ASSERT_TRUE(menu._ui.Tap("RateUsScreen/Continue"));
            ASSERT_TRUE(menu._ui.WaitFor("SurveyScreen/Intro/Start"));
            EXPECT_FALSE(menu._ui.IsShown("RateUsScreen/Continue"));
        }
        // This flag is static and outlives the game, so it is put back by hand. Left at true, it
        // would carry over into the next round of the loop and into later tests of the same
        // process.
        AnalyticsUtils::RateUsDisplayed = false;
    }
}

TEST(MetaGame, WhatIsDoneThroughTheScreensIsThereAfterARestart) {
    const TemporaryFolder folder;
    std::string league;
    std::string prize;
    {
        Menu menu(folder.Path());
        ASSERT_TRUE(menu._ui.Tap("MainMenuScreen/Player"));
        ASSERT_TRUE(menu._ui.Tap("SettingsScreen/ChangeName"));
        ASSERT_TRUE(menu._ui.Enter("ChangeNamePopup/Input", "Wren"));
        ASSERT_TRUE(menu._ui.Tap("ChangeNamePopup/Apply"));
        ASSERT_TRUE(menu._ui.Tap("SettingsScreen/ChooseAvatar"));
        ASSERT_TRUE(menu._ui.Tap("AvatarSelectionPopup/Buttons - avatarBolt/Face"));
        ASSERT_TRUE(menu._ui.Tap("AvatarSelectionPopup/Apply"));
        ASSERT_TRUE(menu._ui.Tap("SettingsScreen/ChooseFlag"));
        Logged("ФЛАГ: ");
        Logged("КОЛЛЕКЦИЯ ФЛАГОВ:");
        ASSERT_TRUE(menu._ui.Tap("FlagSelectionPopup/Buttons - flag_at/Face"));
        ASSERT_TRUE(menu._ui.Tap("FlagSelectionPopup/Apply"));
        ASSERT_TRUE(menu._ui.Tap("SettingsScreen/Back"));

        const LadderLeagueDef& first = *menu.Ladder().CurrentLeagues().front();
        // Both ids are copied into strings outside the block, because the league definition
        // belongs to a game that ends with it.
        league = first.Id;
        prize = first.PrizeB;
        SharedLogicCommand::LadderModule::AddPlayerRating(first.MaxRating);
        ASSERT_TRUE(menu.OpenLadder());
        ASSERT_TRUE(menu._ui.Tap("LadderScreen/" + league + "/Claim"));
        ASSERT_TRUE(menu._ui.Tap("ChooseRewardPopup/B/Prize"));
        ASSERT_TRUE(menu._ui.Tap("ChooseRewardPopup/Claim"));
        ASSERT_TRUE(menu._ui.WaitUntilGone("ChooseRewardPopup/Claim"));
        ASSERT_TRUE(menu.BuyVaultPass("A"));
        menu._game.RunFrames(3);
        ASSERT_TRUE(menu.Ladder().IsVaultUnlocked());
    }
    // A new game on the same folder. Nothing below is set in this start, so each value that
    // matches must have been saved by the first game and read back.
    Menu menu(folder.Path());
    EXPECT_FALSE(menu._ui.IsShown("AgreementPopup/Accept"));
    const PlayerIdentity& identity = *menu._game.Resolve<ISharedLogic>()->GetModule<PlayerIdentity>();
    EXPECT_EQ(identity.PlayerName.Value(), "Wren");
    EXPECT_EQ(identity.Avatar.Value()->Id, "avatarBolt");
    EXPECT_EQ(identity.Flag.Value()->Id, "flag_at");
    EXPECT_EQ(menu.Ladder().GetLeagueState(league).ChosenPrize, prize);
    EXPECT_TRUE(menu.Ladder().IsVaultUnlocked());
    EXPECT_EQ(menu.Purchases(), 1);
}

TEST(PremiumShop, ShowsTheStorePricesAndLocksTheSeasonPassOnceItIsBought) {
    Menu menu;
    ASSERT_TRUE(menu._ui.Tap("MainMenuScreen/Shop"));
    ASSERT_TRUE(menu._ui.WaitFor("PremiumShopScreen/Pass/Buy"));
    menu._game.RunFrames(4);
    EXPECT_EQ(menu._ui.TextOf("PremiumShopScreen/Pass/Price/Text"), "$4.99");
    EXPECT_EQ(menu._ui.TextOf("PremiumShopScreen/Case1/Name"), "Supply Case ×5");
    EXPECT_FALSE(menu._ui.IsShown("PremiumShopScreen/Case6")) << "a tile without a pack";
    EXPECT_THAT(menu._ui.TextFaults({"Kovar"}), IsEmpty());

    ASSERT_TRUE(menu._ui.Tap("PremiumShopScreen/Pass/Buy"));
    ASSERT_TRUE(menu._ui.WaitFor("GenericMessageBoxScreen/Buttons/A"));
    EXPECT_THAT(menu._ui.TextOf("GenericMessageBoxScreen/Message"), testing::HasSubstr("nothing is charged"));
    menu._ui.Press(KeyCode::Escape); // cancels, and leaves the shop open
    ASSERT_TRUE(menu._ui.WaitUntilGone("GenericMessageBoxScreen/Buttons/A"));
    menu._game.RunFrames(3);
    EXPECT_TRUE(menu._ui.IsShown("PremiumShopScreen/Pass/Buy"));
    EXPECT_FALSE(menu.Ladder().IsVaultUnlocked());

    // Buys from the same tile after the cancelled try, so that payment must have left the shop
    // ready for another.
    ASSERT_TRUE(menu._ui.Tap("PremiumShopScreen/Pass/Buy"));
    ASSERT_TRUE(menu._ui.WaitFor("GenericMessageBoxScreen/Buttons/A"));
    ASSERT_TRUE(menu._ui.Tap("GenericMessageBoxScreen/Buttons/A"));
    menu._game.RunFrames(4);
    EXPECT_TRUE(menu.Ladder().IsVaultUnlocked());
    // A bought pass trades its price for the Owned mark, while the Buy button is checked for
    // Interactable and not for being shown: it is locked, not taken away.
    EXPECT_TRUE(menu._ui.IsShown("PremiumShopScreen/Pass/Owned"));
    EXPECT_FALSE(menu._ui.IsShown("PremiumShopScreen/Pass/Price"));
    EXPECT_FALSE(menu._ui.Get<Button>("PremiumShopScreen/Pass/Buy").Interactable);
    ASSERT_TRUE(menu._ui.EscapeCloses("PremiumShopScreen/Pass"));
}

TEST(PremiumShop, AVaultPassBoughtOnTheLadderWhileTheShopIsHiddenLocksItsTileThere) {
    Menu menu;
    ASSERT_TRUE(menu._ui.Tap("MainMenuScreen/Shop"));
    ASSERT_TRUE(menu._ui.WaitFor("PremiumShopScreen/Pass/Buy"));
    // The shop has been opened once by now and is hidden when the pass is bought elsewhere. A tile
    // that was set up at the first opening and not brought up to date would still offer its price.
    ASSERT_TRUE(menu._ui.EscapeCloses("PremiumShopScreen/Pass"));
    ASSERT_TRUE(menu.OpenLadder());
    ASSERT_TRUE(menu.BuyVaultPass("A"));
    menu._game.RunFrames(3);
    ASSERT_TRUE(menu._ui.EscapeCloses("LadderScreen/Strip"));
    Logged("Unlocked!");

    ASSERT_TRUE(menu._ui.Tap("MainMenuScreen/Shop"));
    ASSERT_TRUE(menu._ui.WaitFor("PremiumShopScreen/Pass/Owned"));
    EXPECT_FALSE(menu._ui.IsShown("PremiumShopScreen/Pass/Price"));
    EXPECT_FALSE(menu._ui.Get<Button>("PremiumShopScreen/Pass/Buy").Interactable);
}

/// Notes what the store answers.
class StoreEar final : public Component, public IStoreListener {
public:
    // Holds the answers in the order in which they came, failures by the name of their reason, so
    // that a test can compare the whole sequence.
    std::vector<std::string> Heard;

    void OnInitialized(StoreService&, StoreService&) override { Heard.emplace_back("initialized"); }
    void OnInitializeFailed(InitializationFailureReason error) override { Heard.emplace_back(NameOf(error)); }
    // Complete tells the store that the purchase is settled, so this listener leaves no
    // transaction pending. A product without a receipt is noted as the word "receipt" and a space.
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override {
        Heard.push_back("receipt " + product.Receipt.value_or(""));
        return PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const StoreProduct&, PurchaseFailureReason reason) override {
        Heard.emplace_back(NameOf(reason));
    }
};

TEST(TestStore, WithABackendItIsUnavailableAndIssuesNoReceipt) {
    Menu menu;
    // Switched after the menu has started, so the store came up as usual with local state and
    // meets the change in the calls below.
    menu._game.Resolve<Config>()->UseLocalState = false;
    auto& ear = SceneObject::Create("Ear").Add<StoreEar>();
    StoreService& store = menu.Store();
    ConfigurationBuilder builder;
    builder.AddProduct("vault_pass", ProductType::Consumable, {});
    // Sets the store up again with the ear as listener, so that the answers under test reach the
    // ear.
    store.Initialize(ear, &ear, builder);
    menu._game.RunFrames(2);
    StoreProduct product;
    product.Definition.Id = "vault_pass";
    store.InitiatePurchase(product, "");
    menu._game.RunFrames(2);
    // The first refusal answers Initialize, the second InitiatePurchase. They come from two
    // different enums that use the same name. ElementsAre asks for exactly this list, so an
    // "initialized" or a receipt in between would fail as well.
    EXPECT_THAT(ear.Heard, testing::ElementsAre("PurchasingUnavailable", "PurchasingUnavailable"));
    EXPECT_FALSE(menu._ui.IsShown("GenericMessageBoxScreen"));
    EXPECT_THAT(store.PendingTransactions(), IsEmpty());
}

TEST(Purchaser, PriceStringsTruncateToCentsAndDropThemFromAHundred) {
    // Small prices are cut, not rounded: 99.999 gives 99.99 where rounding would give 100.00. From
    // a hundred up they become whole numbers and are rounded: 150.75 gives 151, and 1234.5 gives
    // 1,235 with a thousands separator. The multiplier counts before the text is made, so 2.5
    // times 2 reads 5.00.
    const struct {
        const char* Price;
        int Multiplier;
        const char* Expected;
    } cases[] = {{"0.99", 1, "0.99 USD"},
                 {"99.999", 1, "99.99 USD"},
                 {"150.75", 1, "151 USD"},
                 {"2.5", 2, "5.00 USD"},
                 {"1234.5", 1, "1,235 USD"}};
    for (const auto& c : cases) {
        // The parsed value is dereferenced unchecked, so each Price in the table has to be a valid
        // number.
        EXPECT_EQ(Purchaser::GetPriceString(*Decimal::Parse(c.Price), "USD", Decimal(c.Multiplier)), c.Expected)
            << c.Price;
    }
}

/// A JSON string of that text.
std::string Quoted(std::string_view text) {
    // Puts a backslash before quotes and backslashes and copies the rest, so a"b becomes "a\"b".
    // That is enough for the texts used here; JSON would also want control characters escaped.
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

TEST(Purchaser, FindsTheDeveloperPayloadOnlyWhereAStoreKeepsIt) {
    // Builds the receipt from the inside out. Each layer is JSON that the next one holds as a
    // string, so it goes through Quoted once per level, and the quotes of the innermost layer end
    // up escaped three times. The reader has to parse level by level, and then decode the value to
    // reach "hello".
    const std::string developer = R"({"developerPayload":"aGVsbG8="})";
    const std::string json = "{\"developerPayload\":" + Quoted(developer) + "}";
    const std::string payload = "{\"json\":" + Quoted(json) + "}";
    EXPECT_EQ(Purchaser::GetDeveloperPayload(R"({"Store":"GooglePlay","Payload":)" + Quoted(payload) + "}"), "hello");
    // The same payload under another store name gives an empty string: the Store field decides,
    // not whether a payload could be found.
    EXPECT_EQ(Purchaser::GetDeveloperPayload(R"({"Store":"TestStore","Payload":)" + Quoted(payload) + "}"), "");
    // A receipt that lacks its Payload also ends in an empty string, so a caller cannot tell the
    // two cases apart by the result.
    EXPECT_EQ(Purchaser::GetDeveloperPayload(R"({"Store":"GooglePlay"})"), "");
    EXPECT_EQ(Logged("does not contain enough information"), 1);
}

} // namespace
} // namespace kovar
