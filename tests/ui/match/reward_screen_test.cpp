/*
 * Plays a local match up to its end and checks what the reward screen sends to the ladder, shows
 * and leads to; a last test watches it on a network client as the server disconnects. The fixture
 * passes through the menus into a bomb defuse match and joins team 1. A test then writes scores
 * and kills straight into the match state and switches the round to Results, which brings the
 * screen up. Scores and kills have to be in place before that switch, because the result and the
 * awardees are worked out from them. Ladder values are compared with readings taken earlier in the
 * same test.
 */
#include "content/screens/match_screens.h"
#include "content/screens/reward_screens.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/input/input.h"
#include "engine/net/connection.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/scene/scenes.h"
#include "foundation/injection/container_extensions.h"
#include "match/connection/exit_to_menu_processor.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/net/global_events.h"
#include "match/net/match_states.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "sharedlogic/modules/ladder_module.h"
#include "social/ads/ads_manager.h"
#include "social/analytics/analytics_utils.h"
#include "support/free_port.h"
#include "support/hud_on_client.h"
#include "support/match_fixture.h"
#include "support/test_application.h"
#include "support/test_network.h"
#include "support/ui_driver.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/gui.h"
#include "ui/match/reward_scene_view.h"
#include "ui/match/reward_screen.h"
#include "ui/match/reward_widgets.h"
#include "ui/menu/ads_offer_popup.h"
#include "ui/menu/main_menu_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::ElementsAre;

/// A local match with bots that stand still and cannot die, the local player a defender.
class RewardScreenInMatch : public testing::Test {
protected:
    // Works through the menus with EXPECT, since the fatal ASSERT macros return from a void
    // function and cannot stand in a constructor. A failed step therefore does not stop the ones
    // after it: the first failure reported is the one to look at.
    RewardScreenInMatch() {
        // These flags are static and outlive a test. They are cleared here and again in the
        // destructor, so a test that leaves a match does not pass its wish on to the next.
        AnalyticsUtils::WantShowRateUs = false;
        AnalyticsUtils::RateUsDisplayed = false;
        EXPECT_TRUE(_game.RunStartup());
        // The port has to be chosen before Battle is tapped, because the tap leads to the local
        // server being started.
        NetHeadlessUtils::SetServerPort(FreePort());
        // Starts from false, so that a later true can come only from the way the test itself left
        // the match.
        AdsManager::SetWantShowInterstitial(false);
        EXPECT_TRUE(_ui.AcceptAgreement());
        EXPECT_TRUE(_ui.WaitFor("MainMenuScreen/Battle") && _ui.Tap("MainMenuScreen/Battle"));
        // Battle brings up an offer first; declining it lets the match load.
        EXPECT_TRUE(_ui.WaitFor("AdsOfferPopUp/Buttons/Cancel") && _ui.Tap("AdsOfferPopUp/Buttons/Cancel"));
        EXPECT_TRUE(_game.RunInRealTimeUntil([this] { return _game.Resolve<GameModeBombDefuseController>().Get(); }));
        Logged("BattleStarter: PlayerVictoryCount isn't big enough");
        // The team is requested from the server, not set locally. Team 1 is the defenders, the
        // same number SetScore writes as their win.
        auto choice = SetPlayerTeam::Create(net::GlobalTargets::OnlyServer);
        choice.Team = 1;
        choice.Send();
        // The player appears some time after the request, and SetKills reads the local player's
        // entity, so no test may begin before he exists.
        EXPECT_TRUE(_game.RunUntil(
            [] { return PlayerStaticAccess::LocalPlayer() && PlayerStaticAccess::LocalPlayer()->Exist(); }));
        _game.RunSeconds(1);
    }

    ~RewardScreenInMatch() override {
        AnalyticsUtils::WantShowRateUs = false;
        AnalyticsUtils::RateUsDisplayed = false;
    }

    // Resolved at each call and dereferenced without a check, so it may be used only after the
    // application has started.
    LadderModule& Ladder() { return *_game.Resolve<ISharedLogic>()->GetModule<LadderModule>(); }
    Gui& Screens() { return *_game.Resolve<Gui>().Get(); }

    // Writes the state the result is read from. The defenders' score goes into
    // RizuruvTerroristScore, the attackers' into TerroristScore.
    void SetScore(int defenders, int attackers) {
        auto& state = _game.Resolve<GameModeBombDefuseController>()->GetEntity().State<IGameModeBombDefuse>();
        state.RizuruvTerroristScore = defenders;
        state.TerroristScore = attackers;
        // A draw goes to the defenders: 4 to 4 gives winner 1, 2 to 5 gives winner 0.
        state.Winner = defenders >= attackers ? 1 : 0;
    }

    /// Gives every player his frags, best first, the local player `localFrags`; returns the names in their order.
    std::vector<std::string> SetKills(int localFrags) {
        // The other players get 12, 11, 10 and so on in registry order. A local player given 11
        // therefore ties with the second of them.
        int frags = 12;
        std::vector<std::pair<int, std::string>> players;
        for (PlayerRegistry* player : PlayerRegistry::Instances()) {
            // The entity id picks out the local player, but he must also be under control and on
            // team 1. If the team choice had not gone through, he would be dealt a number like the
            // rest and localFrags would go to nobody.
            const bool local = player->GetEntity().HasControl() && player->State().Team.Get() == 1 &&
                               PlayerStaticAccess::LocalPlayer()->GetEntity().Id() == player->GetEntity().Id();
            // The counter moves on only for the others, so the local player leaves no gap in their
            // numbers.
            const int mine = local ? localFrags : frags--;
            player->State().Frags = mine;
            player->State().Deaths = 2;
            players.emplace_back(mine, player->State().NickName.Get());
        }
        // Stable, so players with equal kills keep their registry order. The test that compares
        // names depends on the screen breaking ties the same way.
        std::ranges::stable_sort(players, [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> names;
        for (const auto& [frags, name] : players) {
            names.push_back(name);
        }
        return names;
    }

    /// The match's end as the round controller makes it: the director shows the rewards two seconds later.
    Handle<RewardScreen> ShowRewards() {
        // The mode is the last thing written: from here on the end of the match runs by itself,
        // and later changes of score or kills may come too late.
        auto& state = _game.Resolve<GameModeBombDefuseController>()->GetEntity().State<IGameModeBombDefuse>();
        state.Mode = static_cast<int>(RoundMode::Results);
        // Three seconds leave one to spare over the director's two. If the screen does not come,
        // the failure is recorded and an empty handle is returned, which the caller must check
        // before using it.
        EXPECT_TRUE(_game.RunUntil([this] { return static_cast<bool>(Screens().Get<RewardScreen>()); }, 3));
        _game.RunFrames(1);
        return Screens().Get<RewardScreen>();
    }

    // With bots that cannot move or die, the fighting does not change the kills a test has
    // written. The application is declared before the driver, which is built on it and has to be
    // destroyed first.
    TestApplication _game{{.Config = R"({"BotsDontMove": true, "NobodyCanDie": true})"}};
    UiDriver _ui{_game};
};

// The alpha of the name stands for the whole card: 0 before it is dealt, 1 when it has faded in.
float Shown(const RewardScreenAwardee& card) {
    return card.nameLabel->Tint.A;
}

TEST_F(RewardScreenInMatch, SendsTheResultOnceAndShowsTheBestOnePerSecond) {
    SetScore(4, 4); // a draw counts as a win
    const std::vector<std::string> best = SetKills(11);
    // Read before the rewards are shown, because the screen sends the result as it opens and the
    // ladder changes with it.
    const int rating = Ladder().PlayerRating.Value();
    const int victories = Ladder().PlayerVictoryCount.Value();

    const Handle<RewardScreen> screen = ShowRewards();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->ResultSent());
    // The best defender has 11 kills, the bots of his team fewer: first place, 25 for the win and 10 for it.
    EXPECT_EQ(Ladder().PlayerRating.Value(), rating + 35);
    EXPECT_EQ(Ladder().PlayerVictoryCount.Value(), victories + 1);
    // The new rating already counts as displayed, although the bars have not run yet.
    EXPECT_EQ(screen->LastDisplayedRating(), rating + 35);
    EXPECT_EQ(_ui.TextOf("RewardScreen/Result/Winner"), "Defenders win");
    EXPECT_EQ(_ui.TextOf("RewardScreen/Result/Score/Defenders/Score"), "4");

    ASSERT_EQ(screen->awardeesPlayers.size(), 3u);
    const auto& cards = screen->awardeesPlayers;
    // One card starts each second. At 0.9 s there is none, at 1.9 s the first is complete and the
    // second still clear, and at 3.9 s the third is complete.
    _game.RunSeconds(0.9);
    EXPECT_EQ(Shown(*cards[0]), 0);
    _game.RunSeconds(1);
    EXPECT_FLOAT_EQ(Shown(*cards[0]), 1);
    EXPECT_EQ(Shown(*cards[1]), 0);
    _game.RunSeconds(2);
    EXPECT_FLOAT_EQ(Shown(*cards[2]), 1);
    // The names are collected after the last card has been dealt, so that all three are filled in.
    std::vector<std::string> names;
    for (const auto& card : cards) {
        names.push_back(card->nameLabel->Text);
    }
    EXPECT_THAT(names, ElementsAre(best[0], best[1], best[2]));
    // The most kills are the 12 given to the first of the other players, not the local player's
    // 11.
    EXPECT_EQ(cards[0]->killsLabel->Text, "Kills: 12");

    // Bars, points and prizes: the ladder's shortcut is open exactly when a prize is new.
    _game.RunSeconds(6);
    // The whole gain, not the share of the last bar: 35 points from none fill the first league's
    // 25 and put 10 into the next, yet the label reads +35.
    EXPECT_EQ(_ui.TextOf("RewardScreen/League/Increase"), "+35");
    // The last league entered, by its own name; the main menu's card names only its group, "Iron".
    EXPECT_EQ(_ui.TextOf("RewardScreen/League/Head/Name"), "Iron II");
    EXPECT_EQ(screen->buttonLadderShortcut->Interactable, screen->PrizesGained() > 0);
    // The driver reports text faults for everything on show. Only those of this screen are kept,
    // so another screen's layout cannot fail the test.
    std::vector<std::string> faults;
    for (const std::string& fault : _ui.TextFaults()) {
        if (fault.find("RewardScreen") != std::string::npos) {
            faults.push_back(fault);
        }
    }
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);

    // Reading the results is no idleness, though a local host's match stays until the player leaves.
    _game.RunSeconds(45);
    ASSERT_TRUE(Screens().Get<RewardScreen>()) << "the player was sent out as idle";

    // Shown again, it sends nothing more.
    Screens().Hide<RewardScreen>();
    // Two frames let the hiding finish, so that the next call really shows the screen again.
    _game.RunFrames(2);
    Screens().Show<RewardScreen>();
    _game.RunSeconds(2);
    // Compared with the rating from before the first showing: a second sending would have moved it
    // past 35.
    EXPECT_EQ(Ladder().PlayerRating.Value(), rating + 35);
    EXPECT_EQ(Ladder().PlayerVictoryCount.Value(), victories + 1);
}

TEST_F(RewardScreenInMatch, TheSceneStandsTheAwardeesInTheirTeamsColours) {
    // The local player defends, so 2 to 5 is his defeat.
    SetScore(2, 5);
    // With no kills of his own he ranks behind the others, who count down from 12.
    SetKills(0);
    // A peer may send an avatar number beyond the table: the card shows the first avatar.
    for (PlayerRegistry* player : PlayerRegistry::Instances()) {
        player->State().AvatarIdNumber = 60;
    }
    const Handle<RewardScreen> screen = ShowRewards();
    // The scene comes later than the screen. A few more frames after it is found let its views
    // take over the awardees.
    ASSERT_TRUE(_game.RunUntil([] { return static_cast<bool>(Scenes::Find("RewardScene")); }));
    _game.RunFrames(3);
    EXPECT_EQ(&Scenes::Active(), Scenes::Find("RewardScene").Get());
    const std::vector<Handle<PlayerAwardeeView>> views = Scenes::FindComponents<PlayerAwardeeView>();
    ASSERT_EQ(views.size(), 3u);
    // The views and the awardee states run in the same order, so one index serves both: the first
    // view stands for the best player.
    for (std::size_t i = 0; i < views.size(); ++i) {
        const AwardeeState& state = screen->AwardeesStates().at(i);
        ASSERT_TRUE(views[i]->Object().IsActive());
        // The team number is the index of the model, 0 for attackers and 1 for defenders. One
        // minus the team is then the other model, which has to be off.
        EXPECT_TRUE(views[i]->teamModels.at(static_cast<std::size_t>(state.Team))->IsActive()) << state.NickName;
        EXPECT_FALSE(views[i]->teamModels.at(static_cast<std::size_t>(1 - state.Team))->IsActive());
        // The handle is checked first because the next line reads through it. With the primary
        // slot empty the view falls back to the pistol, and so must not take the rifle pose.
        ASSERT_TRUE(views[i]->HeldWeapon()) << "everyone starts with a pistol";
        EXPECT_EQ(views[i]->HeldWeapon()->WeaponType, WeaponType::Secondary) << "the primary slot is empty";
        EXPECT_FALSE(views[i]->RiflePose());
    }
    // The icon is filled in as its card is dealt, so the check waits until the cards are out.
    _game.RunSeconds(3.5);
    EXPECT_EQ(screen->awardeesPlayers[0]->playerIcon->Source, screen->avatarsAtlas->Find("avatar_user"));
    // Needed beside the comparison above: if the atlas had no such sprite, two empty handles would
    // compare equal.
    EXPECT_TRUE(screen->awardeesPlayers[0]->playerIcon->Source);
    // A loss: a defeat is counted and the points are those of the place.
    EXPECT_EQ(Ladder().PlayerDefeatCount.Value(), 1);
}

TEST_F(RewardScreenInMatch, EscapeClosesTheOfferThenTheScoreboardThenLeavesForTheMenu) {
    SetScore(5, 1);
    SetKills(3);
    const Handle<RewardScreen> screen = ShowRewards();
    ASSERT_TRUE(_ui.WaitFor("AdsOfferPopUp/Buttons/Watch"));
    EXPECT_EQ(_ui.TextOf("AdsOfferPopUp/Message"), "Watch a short video and get 15 more league points.");
    // The offer lies on top, so it takes the first Escape; the reward screen beneath must still be
    // there with its buttons.
    ASSERT_TRUE(_ui.EscapeCloses("AdsOfferPopUp/Buttons/Watch"));
    EXPECT_TRUE(_ui.IsShown("RewardScreen/Foot/Buttons/ShowStats"));

    ASSERT_TRUE(_ui.Tap("RewardScreen/Foot/Buttons/ShowStats"));
    EXPECT_TRUE(_ui.IsShown("RewardScreen/Stats/ScoreScreen"));
    EXPECT_TRUE(_ui.IsShown("RewardScreen/Foot/Buttons/HideStats"));
    // With the scoreboard open Escape only closes it. The exit must not have begun, or one key
    // press would do two things.
    _ui.Press(KeyCode::Escape);
    _game.RunFrames(2);
    EXPECT_FALSE(_ui.IsShown("RewardScreen/Stats/ScoreScreen"));
    EXPECT_FALSE(_game.Resolve<ExitToMenuProcessor>()->ExitInProgress());

    // Nothing is left to close, so this Escape starts the exit. Both wishes were false when the
    // match began and are set by leaving this way.
    _ui.Press(KeyCode::Escape);
    EXPECT_TRUE(_game.Resolve<ExitToMenuProcessor>()->ExitInProgress());
    EXPECT_TRUE(AnalyticsUtils::WantShowRateUs);
    EXPECT_TRUE(AdsManager::WantShowInterstitial());
    // The way back to the menu takes a while, hence the long limit. The screen and its scene must
    // be gone by then, or they would lie over the menu.
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle", 30));
    EXPECT_FALSE(Screens().Get<RewardScreen>()) << "it went with the match";
    EXPECT_FALSE(Scenes::Find("RewardScene"));
    // One match is not more than the interval of interstitials: the wish waits for a later visit.
    EXPECT_TRUE(AdsManager::WantShowInterstitial());
    EXPECT_FALSE(_ui.IsShown("AdVideoCard/Skip"));
}

TEST_F(RewardScreenInMatch, ANewPrizeOpensTheWayToTheLadder) {
    SetScore(5, 2);
    SetKills(11);
    // Taken before the screen opens, since the prize is gained when the result is sent and not
    // when the badge shows it.
    const int prizes = Ladder().UnclaimedPrizesCount();
    const Handle<RewardScreen> screen = ShowRewards();
    // 35 points from none pass the first league's 25: one prize waits.
    EXPECT_EQ(screen->PrizesGained(), 1);
    EXPECT_EQ(Ladder().UnclaimedPrizesCount(), prizes + 1);
    EXPECT_FALSE(screen->buttonLadderShortcut->Interactable) << "until the bars have run";
    // The offer lies over the foot of the screen and has to be closed before the ladder button can
    // be tapped.
    ASSERT_TRUE(_ui.WaitFor("AdsOfferPopUp/Buttons/Cancel") && _ui.Tap("AdsOfferPopUp/Buttons/Cancel"));
    // Two bars of three seconds, a pause after each, and the badge's two steps.
    _game.RunSeconds(8);
    EXPECT_EQ(_ui.TextOf("RewardScreen/League/Prizes/Badge/Label"), "+1");
    EXPECT_TRUE(screen->buttonLadderShortcut->Interactable);
    ASSERT_TRUE(_ui.Tap("RewardScreen/Foot/Buttons/Ladder"));
    // The wish was cleared in the constructor, so false here shows that the ladder button did not
    // set it as the exit button does.
    EXPECT_FALSE(AdsManager::WantShowInterstitial()) << "only the exit button asks for one";
    ASSERT_TRUE(_ui.WaitFor("LadderScreen", 30));
}

TEST_F(RewardScreenInMatch, LeavingTheMatchTakesTheOfferAlong) {
    SetScore(1, 5);
    SetKills(0);
    ShowRewards();
    ASSERT_TRUE(_ui.WaitFor("AdsOfferPopUp/Buttons/Watch"));
    // As an idle player's kick does, from under the offer.
    _game.Resolve<ExitToMenuProcessor>()->ExitToMenu(false, ExitToMenuProcessor::PostExitScreens::None);
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle", 30));
    EXPECT_FALSE(Screens().Get<AdsOfferPopUp>());
}

TEST_F(RewardScreenInMatch, AWatchedVideoAddsItsPointsAndClosesTheOffer) {
    SetScore(5, 1);
    SetKills(3);
    const Handle<RewardScreen> screen = ShowRewards();
    // Read after the rewards are shown, unlike in the first test: the match's own points are
    // already in it, and the difference is the video's 15 alone.
    const int rating = Ladder().PlayerRating.Value();
    ASSERT_TRUE(_ui.WaitFor("AdsOfferPopUp/Buttons/Watch"));
    ASSERT_TRUE(_ui.Tap("AdsOfferPopUp/Buttons/Watch"));
    ASSERT_TRUE(_ui.WaitFor("AdVideoCard/Skip"));
    EXPECT_TRUE(_ui.IsShown("AdsOfferPopUp/Buttons/Watch")) << "the offer stays while the video plays";
    // The points are added when the video has ended. Two more frames let the offer close after it.
    ASSERT_TRUE(_ui.WaitUntilGone("AdVideoCard/Skip"));
    _game.RunFrames(2);
    EXPECT_FALSE(_ui.IsShown("AdsOfferPopUp/Buttons/Watch"));
    EXPECT_EQ(Ladder().PlayerRating.Value(), rating + 15);
    EXPECT_EQ(screen->LastDisplayedRating(), rating) << "the ad's points only animate";
    // The label counts the new gain up from nothing, so it ends at +15 and not at the sum with the
    // match's points.
    _game.RunSeconds(5);
    EXPECT_EQ(_ui.TextOf("RewardScreen/League/Increase"), "+15");
    Logged("Rewarding player with (LeaguePoints)");
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

/// The server disconnects five seconds after the match's end, while the reward screen is still dealing its cards.
TEST(RewardScreenOnAClient, TheLastCardComesAsTheServerLeavesAndNoDialogSaysSo) {
    MatchFixture match;
    // Runs on the client before it chooses a team. The screens and the exit processor have to be
    // registered by then, because the reward screen is shown from this client's container.
    match.BeforeTeamChoice = [](TestEngine&) {
        HudOnClient::AddScreens();
        RegisterMatchScreens();
        RegisterRewardScreens();
        ContainerExtensions::RegisterEngineSingleton<ExitToMenuProcessor>(ContainerHolder::Container());
    };
    // One client and two bots make exactly three players, so the third card is the last one.
    MatchPlayer& player = match.JoinClient(1);
    match.AddBot(0);
    match.AddBot(1);
    match.SetRoundMode(RoundMode::Results);
    // The player registry belongs to the current engine. The server has to be current for the
    // kills to be written where they are replicated from.
    On(match.Server);
    // The three get 7, 6 and 5 kills, so there is no tie and their order is certain.
    int frags = 7;
    for (PlayerRegistry* each : PlayerRegistry::Instances()) {
        each->State().Frags = frags--;
    }
    match.World.RunSeconds(0.5);

    TestEngine& client = *player.Peer;
    // From here on the container and the network are the client's.
    client.MakeCurrent();
    const Handle<Gui> screens = ContainerHolder::Container().Resolve<Gui>().Get();
    const Handle<RewardScreen> rewards = screens->Show<RewardScreen>();
    ASSERT_TRUE(rewards);
    match.World.RunSeconds(0.1);
    ASSERT_EQ(rewards->AwardeesStates().size(), 3u);
    // The name is kept now, while the players are connected; the card has to show it after they
    // are gone.
    const std::string third = rewards->AwardeesStates()[2].NickName;
    EXPECT_FALSE(rewards->ResultSent()) << "a process without a profile has no ladder";

    // Now 2.4 s after showing, before the third card is due at 3 s. The server leaves at this
    // point, and 1.5 s later, at 3.9 s, the card must be complete all the same.
    match.World.RunSeconds(2.3);
    EXPECT_EQ(rewards->awardeesPlayers[2]->nameLabel->Tint.A, 0);
    On(match.Server);
    for (const Handle<net::Connection>& connection : net::Network::Current().Connections()) {
        connection->Disconnect();
    }
    match.World.RunSeconds(1.5);
    client.MakeCurrent();
    EXPECT_FALSE(net::Network::Current().IsConnected());
    EXPECT_EQ(rewards->awardeesPlayers[2]->nameLabel->Text, third);
    EXPECT_FLOAT_EQ(rewards->awardeesPlayers[2]->nameLabel->Tint.A, 1);
    EXPECT_FALSE(screens->Get<GenericMessageBoxScreen>()) << "the reward screen leads out";
    EXPECT_FALSE(screens->Get<AdsOfferPopUp>()) << "no ads manager, no offer";
}

} // namespace
} // namespace kovar
