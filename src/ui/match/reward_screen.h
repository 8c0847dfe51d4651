#pragma once

// The screen that closes a match on a client: the final score and the winner, the three best players as cards (one a
// second), the frozen scoreboard on demand, and the local player's ladder result, which it sends once and animates.
// It loads "RewardScene" beside itself, offers a video for extra league points, and leads back to the menu.
//
// The awardees are copied when the screen starts: the server disconnects while the cards are still coming in, and
// the players' entities go with it.

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "match/connection/exit_to_menu_processor.h"
#include "sharedlogic/definitions/def_dict.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kovar {

class AdsManager;
class Button;
class GameModeBombDefuseController;
class Gui;
class ILocalization;
class IUserAnalytics;
class Label;
class LadderModule;
class RewardScreenAwardee;
class RewardScreenPlayerReward;
class ScoreScreen;
class SpriteAtlas;
enum class AdRewardTypes : std::int32_t;
struct LadderLeagueDef;
struct PlayerAvatarDef;

/// What the reward screen and scene show of one player, as it was when the match ended.
struct AwardeeState {
    std::uint64_t NetworkId = 0;
    std::string NickName;
    int Team = 0;
    int Frags = 0;
    int Deaths = 0;
    int AvatarIdNumber = 0;
    /// The character-skin item id numbers; 0 leaves a part as it is.
    std::array<int, 3> CharacterSkin{};
    /// Weapon-skin item id numbers; -1 for an empty slot.
    int PrimaryItemId = -1;
    int SecondaryItemId = -1;
};

/// The leagues whose bars a gain animates: `current`, then in ascending MinRating those of `leagues` above it that
/// `newRating` enters.
std::vector<const LadderLeagueDef*> LeaguesToDisplay(const LadderLeagueDef* current,
                                                     const std::vector<const LadderLeagueDef*>& leagues, int newRating);

class RewardScreen final : public Component, public Injectable {
public:
    /// The sprites of the avatar definitions' Foreground names.
    std::shared_ptr<SpriteAtlas> avatarsAtlas;
    /// The screen's own copy of the scoreboard, frozen at the end of the match and hidden at first.
    Handle<ScoreScreen> scoreScreen;
    /// What shows and hides with the copy (its backdrop and all); the copy's own object where it is unset.
    Handle<SceneObject> statsView;
    Handle<Button> buttonExit;
    Handle<Button> buttonShowStats;
    Handle<Button> buttonHideStats;
    Handle<Button> buttonPlayAgain;
    Handle<Button> buttonLadderShortcut;
    std::vector<Handle<RewardScreenAwardee>> awardeesPlayers;
    std::string awardeeKillsLabelLocalizationKey = "KillsNumber";
    std::string rewardSceenName = "RewardScene";
    Handle<Label> scoreTextCT;
    Handle<Label> scoreTextT;
    Handle<Label> winnerTeamLabel;
    std::string CTWinLocalizationKey = "SpecialForcesWon";
    std::string TWinLocalizationKey = "RadicalsWon";
    Handle<RewardScreenPlayerReward> leagueReward;
    float rewardAnimationDuration = 3;
    float rewardAnimationPause = 0.25f;
    float awardeeDisplayDelay = 1;

    /// The awardees, best first.
    const std::vector<AwardeeState>& AwardeesStates() const { return _awardeesStates; }
    int PrizesGained() const { return _prizesGained; }
    int LastDisplayedRating() const { return _lastDisplayedRating; }
    /// Whether the ladder result was computed and sent.
    bool ResultSent() const { return _resultSent; }
    Handle<Component> DialogueWindow() const { return _dialogueWindow; }

    void UpdateTeamScorePanel();
    void UpdateAwardeePanel();
    void UpdatePayerStatistics();
    void DisplayLeagueReward(const LadderLeagueDef* currentLeague, int playerRating, int revenue, int prizesStart,
                             int prizesEnd);
    Routine DisplayLeagueProgressRoutine(std::vector<const LadderLeagueDef*> displayLeagues, int playerRating,
                                         int revenue, int prizesStart, int prizesEnd);
    Routine AwardeeDisplayRoutine(std::vector<AwardeeState> states);

    void OnClickExit();
    void OnClickPlayAgain();
    void OnClickLadderShortcut();
    void OnClickShowStats();
    void OnClickHideStats();
    void OnAdsRewardGiven(int value, AdRewardTypes type);

private:
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Routine StartSequence();
    Handle<LadderModule> Ladder() const;
    std::string LeagueTitle(const LadderLeagueDef& league) const;
    SceneObject* StatsObject() const;
    bool StatsShown() const;
    void ShowStats(bool shown);

    Dependency<GameModeBombDefuseController> _gameModeBombDefuseController{this};
    Dependency<ILocalization> _localization{this};
    Dependency<ExitToMenuProcessor> _exitToMenuProcessor{this};
    Dependency<DefList<PlayerAvatarDef>> _avatars{this};
    Dependency<Gui> _gui{this};
    Dependency<IUserAnalytics> _userAnalytics{this};
    Dependency<AdsManager> _adsManager{this};

    int _prizesGained = 0;
    int _lastDisplayedRating = 0;
    bool _resultSent = false;
    RoutineHandle _awardeeDisplayRoutine;
    std::vector<AwardeeState> _awardeesStates;
    Handle<Component> _dialogueWindow;
};

} // namespace kovar
