/*
 * Runs the screen that follows a match. StartSequence fills in the team scores, the best players
 * and the local player's result, then loads the 3D reward scene on top and may offer an ad for
 * more league points. The ranking is taken as a snapshot of the attached players, which both the
 * cards and the 3D scene read. The ladder result is sent once, and its rating is kept in a member,
 * from which a later ad reward continues the league animation. Leaving goes through the exit
 * processor, with the button deciding what comes next.
 */
#include "ui/match/reward_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/label.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/net/entity.h"
#include "engine/scene/scenes.h"
#include "foundation/injection/container.h"
#include "foundation/localization/localization.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/definitions/identity_defs.h"
#include "sharedlogic/definitions/ladder_defs.h"
#include "sharedlogic/modules/ladder_module.h"
#include "social/ads/ads_manager.h"
#include "social/analytics/analytics_utils.h"
#include "social/analytics/i_user_analytics.h"
#include "ui/framework/gui.h"
#include "ui/match/reward_widgets.h"
#include "ui/match/score_screen.h"
#include "ui/menu/ads_offer_popup.h"

#include <algorithm>

namespace kovar {
namespace {

// Reads the networked values into a plain struct, so the cards and the 3D scene need not go back
// to the player's entity, which may be gone by then.
AwardeeState Snapshot(const PlayerRegistry& player) {
    const ITutorialPlayerState& state = player.State();
    return {.NetworkId = player.GetEntity().Id().Value,
            .NickName = state.NickName.Get(),
            .Team = state.Team.Get(),
            .Frags = state.Frags.Get(),
            .Deaths = state.Deaths.Get(),
            .AvatarIdNumber = state.AvatarIdNumber.Get(),
            .CharacterSkin = {state.CharacterSkin.ItemId0.Get(), state.CharacterSkin.ItemId1.Get(),
                              state.CharacterSkin.ItemId2.Get()},
            .PrimaryItemId = state.PrimaryWeapon.ItemId.Get(),
            .SecondaryItemId = state.SecondaryWeapon.ItemId.Get()};
}

/// The attached players on this peer, most frags first and then fewest deaths, the order of arrival kept for ties.
std::vector<AwardeeState> Ranking(const int* team) {
    std::vector<AwardeeState> players;
    for (const PlayerRegistry* player : PlayerRegistry::Instances()) {
        if (player == nullptr || !player->GetEntity().IsAttached()) {
            continue;
        }
        AwardeeState state = Snapshot(*player);
        // A null pointer takes the players of both teams; a plain number could not say that, since
        // it would have to be told apart from a real team number.
        if (team == nullptr || state.Team == *team) {
            players.push_back(std::move(state));
        }
    }
    // 10 frags with 3 deaths come before 10 with 5, and both come before 9 with 0.
    std::stable_sort(players.begin(), players.end(), [](const AwardeeState& a, const AwardeeState& b) {
        return a.Frags != b.Frags ? a.Frags > b.Frags : a.Deaths < b.Deaths;
    });
    return players;
}

} // namespace

void RewardScreen::Wake() {
    BuildUp();
    // A button that the layout does not have is skipped, so a screen without it still works.
    const auto wire = [this](const Handle<Button>& button, void (RewardScreen::*handler)()) {
        if (button) {
            button->Clicked.Subscribe(this, handler);
        }
    };
    wire(buttonExit, &RewardScreen::OnClickExit);
    wire(buttonShowStats, &RewardScreen::OnClickShowStats);
    wire(buttonHideStats, &RewardScreen::OnClickHideStats);
    wire(buttonPlayAgain, &RewardScreen::OnClickPlayAgain);
    wire(buttonLadderShortcut, &RewardScreen::OnClickLadderShortcut);
    if (scoreScreen) {
        // Live updating is turned off, since StartSequence fills the board once with the result of
        // the match.
        scoreScreen->liveUpdate = false;
    }
    if (_adsManager) {
        _adsManager->onRewardGiven.Subscribe(this, &RewardScreen::OnAdsRewardGiven);
    }
}

void RewardScreen::Start() {
    StartRoutine(StartSequence());
}

void RewardScreen::OnDestroy() {
    _awardeeDisplayRoutine.Stop();
    // Its offer goes with it: leaving the match must not leave the offer over the menu.
    if (_dialogueWindow && _gui) {
        _gui->Close(Handle<SceneObject>(_dialogueWindow->Object()));
    }
    // Undoes the subscription made in Wake, so that a reward given later does not call a destroyed
    // screen.
    if (_adsManager) {
        _adsManager->onRewardGiven.Unsubscribe(this);
    }
}

Handle<LadderModule> RewardScreen::Ladder() const {
    // A dedicated server has no profile, and so no ladder.
    auto& container = ContainerHolder::Container();
    // Null is a normal answer here, and callers must test for it.
    return container.IsRegistred<LadderModule>() ? container.Resolve<LadderModule>() : nullptr;
}

// The object that the stats buttons switch: statsView if it is set, otherwise the scoreboard's own
// object, or null when there is neither.
SceneObject* RewardScreen::StatsObject() const {
    if (statsView) {
        return statsView.Get();
    }
    return scoreScreen ? &scoreScreen->Object() : nullptr;
}

bool RewardScreen::StatsShown() const {
    const SceneObject* stats = StatsObject();
    return stats != nullptr && stats->IsActiveSelf();
}

void RewardScreen::ShowStats(bool shown) {
    if (SceneObject* stats = StatsObject()) {
        stats->SetActive(shown);
    }
    // The two buttons exclude each other: the visible one reverses the present state.
    if (buttonShowStats) {
        buttonShowStats->Object().SetActive(!shown);
    }
    if (buttonHideStats) {
        buttonHideStats->Object().SetActive(shown);
    }
}

Routine RewardScreen::StartSequence() {
    if (scoreScreen) {
        scoreScreen->UpdateScreen(ScoreScreen::UpdateModes::Postmatch);
    }
    ShowStats(false);
    if (buttonShowStats) {
        // Without a copy of the scoreboard there is nothing to show.
        buttonShowStats->Object().SetActive(scoreScreen.Get() != nullptr);
    }
    // Locked before UpdatePayerStatistics starts the routine that can unlock it,
    // DisplayLeagueProgressRoutine.
    if (buttonLadderShortcut) {
        buttonLadderShortcut->Interactable = false;
    }
    UpdateTeamScorePanel();
    // Must come before the scene is loaded below, because the views there read the list just once,
    // when they start.
    UpdateAwardeePanel();
    UpdatePayerStatistics();

    // Without the scene the sequence ends here, before the ad offer.
    if (!Scenes::IsRegistered(rewardSceenName)) {
        co_return;
    }
    const SceneLoad load = Scenes::Load(rewardSceenName, LoadMode::Additive);
    // Waits frame by frame, so the cards and the league bar keep moving while the scene loads.
    while (!load.IsDone()) {
        co_await NextFrame{};
    }
    if (const Handle<Scene> scene = Scenes::Find(rewardSceenName)) {
        Scenes::SetActive(*scene);
    }
    co_await WaitSeconds{1};
    if (_adsManager && _gui && _adsManager->LeaguePointsAvailable()) {
        const Handle<AdsOfferPopUp> offer = _gui->Show<AdsOfferPopUp>(GuiScreenType::Dialog);
        // Remembered so that Escape, a given reward or the end of this screen can close it.
        _dialogueWindow = offer;
        if (offer) {
            offer->Setup(AdRewardTypes::LeaguePoints);
        }
    }
}

void RewardScreen::UpdateTeamScorePanel() {
    const GameModeBombDefuseController* game = _gameModeBombDefuseController.Get();
    const int defenders = game ? game->GetScore(PlayerTeam::RizuruvTerrorist) : 0;
    const int attackers = game ? game->GetScore(PlayerTeam::Terrorist) : 0;
    if (scoreTextCT) {
        scoreTextCT->Text = std::to_string(defenders);
    }
    if (scoreTextT) {
        scoreTextT->Text = std::to_string(attackers);
    }
    if (winnerTeamLabel && _localization) {
        // Any result other than a win of the defenders, a missing controller included, takes the
        // text of TWinLocalizationKey.
        const bool defendersWon = game && game->Winner() == PlayerTeam::RizuruvTerrorist;
        winnerTeamLabel->Text = _localization->Get(defendersWon ? CTWinLocalizationKey : TWinLocalizationKey);
    }
}

void RewardScreen::UpdateAwardeePanel() {
    std::vector<AwardeeState> ranking = Ranking(nullptr);
    // With fewer than three players the list stays shorter, and the routine switches off the cards
    // that have no entry.
    if (ranking.size() > 3) {
        ranking.resize(3);
    }
    _awardeesStates = std::move(ranking);
    // An earlier run is stopped first, so that two routines do not write to the same cards.
    _awardeeDisplayRoutine.Stop();
    _awardeeDisplayRoutine = StartRoutine(AwardeeDisplayRoutine(_awardeesStates));
}

// The list is taken by value because the routine goes on after its caller has returned: a
// reference to _awardeesStates would see it change if the panel were updated during a wait. The
// cards appear one after another, so with a delay of 0.5 the first shows after 0.5 seconds and the
// second after 1.
Routine RewardScreen::AwardeeDisplayRoutine(std::vector<AwardeeState> states) {
    for (const Handle<RewardScreenAwardee>& card : awardeesPlayers) {
        if (card) {
            card->FadeInstant();
        }
    }
    for (std::size_t i = 0; i < awardeesPlayers.size(); ++i) {
        const Handle<RewardScreenAwardee> card = awardeesPlayers[i];
        if (!card) {
            continue;
        }
        // Tested before the wait, so a card without an entry goes at once and costs no delay.
        if (i >= states.size()) {
            card->Object().SetActive(false);
            continue;
        }
        co_await WaitSeconds{awardeeDisplayDelay};
        const AwardeeState& state = states[i];
        // An avatar number from a peer is checked: one outside the table shows the default.
        SpritePtr avatar;
        if (avatarsAtlas && _avatars && !_avatars->empty()) {
            const bool known =
                state.AvatarIdNumber >= 0 && static_cast<std::size_t>(state.AvatarIdNumber) < _avatars->size();
            avatar =
                avatarsAtlas->Find((*_avatars)[known ? static_cast<std::size_t>(state.AvatarIdNumber) : 0].Foreground);
        }
        const std::string kills = _localization ? _localization->Format(awardeeKillsLabelLocalizationKey, state.Frags)
                                                : std::to_string(state.Frags);
        // Tested again, since the card may have gone during the wait.
        if (card) {
            card->Display(state.NickName, avatar, kills);
        }
    }
}

void RewardScreen::UpdatePayerStatistics() {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    // A peer without a local player has no result of its own, so it reports nothing and shows no
    // league reward.
    if (!local || !local->Exist()) {
        return;
    }
    const PlayerTeam team = local->Team();
    const GameModeBombDefuseController* game = _gameModeBombDefuseController.Get();
    const int own = game ? game->GetScore(team) : 0;
    const int enemy = game ? game->GetScore(GetEnemyTeam(team)) : 0;
    // A draw counts as won: 8 to 8 gives true, and so does the 0 to 0 of a missing controller.
    const bool won = own >= enemy;

    const int teamNumber = ToNumber(team);
    // The place is counted within the player's own team and from 0, so the third best gets 2. It
    // also stays 0 if he is not in the list.
    const std::vector<AwardeeState> ranking = Ranking(&teamNumber);
    const std::uint64_t localId = local->GetEntity().Id().Value;
    int place = 0;
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        if (ranking[i].NetworkId == localId) {
            place = static_cast<int>(i);
            break;
        }
    }

    if (!NetHeadlessUtils::IsDedicatedServer() && _userAnalytics) {
        _userAnalytics->OnBattleCompleted(won);
    }
    // Without a profile there is no ladder to move.
    const Handle<LadderModule> ladder = Ladder();
    if (!ladder || _resultSent) {
        return;
    }
    // The prizes, league and rating are read before the command, which may change them: the
    // animation has to start from the old values.
    const int prizesBefore = ladder->UnclaimedPrizesCount();
    const LadderLeagueDef* league = ladder->CurrentLeague.Value();
    const int rating = ladder->PlayerRating.Value();
    // Set before the command, so that another pass through this method cannot report the same
    // match twice.
    _resultSent = true;
    const int revenue = SharedLogicCommand::LadderModule::ProcessMatchResults(won, place);
    // The command's effect shows as a difference: 2 unclaimed prizes before and 3 after give 1.
    _prizesGained = ladder->UnclaimedPrizesCount() - prizesBefore;
    // A rating of 1190 and a revenue of 25 leave 1215, where an ad reward picks up.
    _lastDisplayedRating = rating + revenue;
    DisplayLeagueReward(league, rating, revenue, 0, _prizesGained);
}

// Picks the leagues that the bar runs through: the current one, then those that start above its
// MinRating and below the new rating, from low to high. If the current league starts at 100 and
// the new rating is 250, a league from 200 is added and one from 300 is not. Without a current
// league the list is empty.
std::vector<const LadderLeagueDef*>
LeaguesToDisplay(const LadderLeagueDef* current, const std::vector<const LadderLeagueDef*>& leagues, int newRating) {
    std::vector<const LadderLeagueDef*> shown;
    if (current == nullptr) {
        return shown;
    }
    for (const LadderLeagueDef* league : leagues) {
        if (league != nullptr && league->MinRating > current->MinRating && league->MinRating < newRating) {
            shown.push_back(league);
        }
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const LadderLeagueDef* a, const LadderLeagueDef* b) { return a->MinRating < b->MinRating; });
    // Put in front after the sort, so the current league leads the list without taking part in the
    // ordering.
    shown.insert(shown.begin(), current);
    return shown;
}

void RewardScreen::DisplayLeagueReward(const LadderLeagueDef* currentLeague, int playerRating, int revenue,
                                       int prizesStart, int prizesEnd) {
    const Handle<LadderModule> ladder = Ladder();
    const std::vector<const LadderLeagueDef*> displayLeagues =
        LeaguesToDisplay(currentLeague, ladder ? ladder->CurrentLeagues() : std::vector<const LadderLeagueDef*>{},
                         playerRating + revenue);
    // At least 1, because n - 1 counts the pauses below and must not turn negative for an empty
    // list.
    const auto n = static_cast<float>(std::max<std::size_t>(displayLeagues.size(), 1));
    StartRoutine(DisplayLeagueProgressRoutine(displayLeagues, playerRating, revenue, prizesStart, prizesEnd));
    // The points count up for as long as the bar needs for its n legs and the pauses between them:
    // two leagues, a duration of 2 and a pause of 0.5 make 4.5 seconds.
    if (leagueReward) {
        leagueReward->StartRoutine(leagueReward->DisplayIncreaseRizuruvRoutine(
            revenue, rewardAnimationDuration * n + rewardAnimationPause * (n - 1)));
    }
}

std::string RewardScreen::LeagueTitle(const LadderLeagueDef& league) const {
    // The league's own name carries its group: "Iron II", where the main menu's card names the group alone.
    return _localization ? _localization->Get(league.Name) : league.Name;
}

// Runs the bar once for each league, each leg starting where the range of the last one ended. A
// rating of 190 with a revenue of 60, over leagues of 100 to 200 and 200 to 300, fills from 190 to
// 200 and then from 200 to 250. The list is a copy, since the routine outlives the call that
// starts it.
Routine RewardScreen::DisplayLeagueProgressRoutine(std::vector<const LadderLeagueDef*> displayLeagues, int playerRating,
                                                   int revenue, int prizesStart, int prizesEnd) {
    int lastRating = playerRating;
    for (const LadderLeagueDef* league : displayLeagues) {
        // Tested on each pass and again after the loop, because the widget may go during a wait.
        if (!leagueReward) {
            break;
        }
        // The inner max keeps the upper bound from dropping below the lower one, a case that
        // std::clamp does not allow: a MinRating of 300 with a MaxRating of 0 gives 300 for both.
        const int target =
            std::clamp(playerRating + revenue, league->MinRating, std::max(league->MinRating, league->MaxRating));
        leagueReward->DisplayLabel(LeagueTitle(*league), 1);
        co_await leagueReward->StartRoutine(leagueReward->DisplayProgresBarRoutine(
            lastRating, target, league->MinRating, league->MaxRating, rewardAnimationDuration));
        lastRating = league->MaxRating;
        co_await WaitSeconds{rewardAnimationPause};
    }
    if (prizesEnd > prizesStart && leagueReward) {
        // Both ends are shown: from 0 to 2 the display goes through 0, 1 and 2, beginning with the
        // count before the gain.
        for (int i = prizesStart; i <= prizesEnd; ++i) {
            leagueReward->DisplayPrizes(i, 0.3f, 0.3f);
            co_await WaitSeconds{0.6f};
        }
    }
    if (buttonLadderShortcut) {
        // Opened only after the animation, and only if the match result itself brought a prize,
        // since _prizesGained is set there.
        buttonLadderShortcut->Interactable = _prizesGained > 0;
    }
}

void RewardScreen::OnAdsRewardGiven(int value, AdRewardTypes /*type*/) {
    const Handle<LadderModule> ladder = Ladder();
    // The bar starts from _lastDisplayedRating, the end of the match's own animation, so the
    // points from the ad are seen to come on top.
    if (ladder) {
        DisplayLeagueReward(ladder->CurrentLeague.Value(), _lastDisplayedRating, value, _prizesGained,
                            ladder->UnclaimedPrizesCount());
    }
    // Outside the ladder test, so the offer closes even when there is no league to show.
    if (_dialogueWindow && _gui) {
        _gui->Close(Handle<SceneObject>(_dialogueWindow->Object()));
    }
}

void RewardScreen::Update() {
    if (!Input::WentDown(KeyCode::Escape)) {
        return;
    }
    Input::Consume(KeyCode::Escape);
    // One press takes one step back: it closes an open offer, or else hides the stats, or else
    // leaves the match.
    if (_dialogueWindow && _dialogueWindow->Object().IsActive()) {
        if (_gui) {
            _gui->Close(Handle<SceneObject>(_dialogueWindow->Object()));
        }
        _dialogueWindow = nullptr;
    } else if (StatsShown()) {
        OnClickHideStats();
    } else {
        OnClickExit();
    }
}

void RewardScreen::OnClickShowStats() {
    ShowStats(true);
}

void RewardScreen::OnClickHideStats() {
    ShowStats(false);
}

void RewardScreen::OnClickExit() {
    // Both wishes are kept in static state, because this screen is gone by the time the menu can
    // act on them.
    if (!AnalyticsUtils::RateUsDisplayed) {
        AnalyticsUtils::WantShowRateUs = true;
    }
    AdsManager::SetWantShowInterstitial(true);
    if (_exitToMenuProcessor) {
        _exitToMenuProcessor->ExitToMenu(false, ExitToMenuProcessor::PostExitScreens::None);
    }
}

void RewardScreen::OnClickPlayAgain() {
    // The only way out that passes true, and it sets neither of the two wishes that OnClickExit
    // leaves behind.
    if (_exitToMenuProcessor) {
        _exitToMenuProcessor->ExitToMenu(true, ExitToMenuProcessor::PostExitScreens::None);
    }
}

void RewardScreen::OnClickLadderShortcut() {
    // Leaves as the exit button does, but names the ladder as the screen to open afterwards.
    if (_exitToMenuProcessor) {
        _exitToMenuProcessor->ExitToMenu(false, ExitToMenuProcessor::PostExitScreens::Ladder);
    }
}

} // namespace kovar
