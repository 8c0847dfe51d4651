#pragma once

#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "social/analytics/analytics_utils.h"

#include <string>

namespace kovar {

class AnalyticsModule;
class LadderModule;
struct WeaponDef;

/// The local player's round and battle statistics, time in the application and sessions, handed to AnalyticsUtils at
/// the right moments. One lives for the whole process. A process without a profile (a dedicated server, a headless
/// bot) has no modules, and then it does nothing at all.
class UserAnalytics final : public Component, public IUserAnalytics, public Injectable {
public:
    /// Time in the application is counted up to this minute of the player's life, and no further.
    static constexpr int RookieMinutes = 30;

    struct RoundAnalytics RoundAnalytics;
    struct BattleAnalytics BattleAnalytics;

    void OnGameStateChanged(GameStates newState) override;
    void OnBackToMenu() override;
    void OnBattleStarted() override;
    void OnBattlePhaseChanged(RoundMode phase) override;
    void OnRoundEnds(RoundFinaleTypes roundFinaleType) override;
    void OnUserDealsDamage(int damage) override;
    void OnUserDealsKill() override;
    void OnUserSpendMoney(int money) override;
    void OnUserLeave(BattleFinaleTypes leaveType) override;
    void OnBattleCompleted(bool playerWin) override;

    GameStates State() const { return gameState; }
    float RoundSeconds() const { return roundTimer; }
    float MatchSeconds() const { return matchTimer; }
    /// "mm:ss" of the time in the application.
    const std::string& TimeInAppView() const { return timeInAppView; }

private:
    void Start() override;
    void PhysicsStep() override;
    void Update() override;

    bool HasModules() const;
    void FillServices();
    void ResetRound();
    void ResetBattle();
    void EndBattle(bool playerWin, BattleFinaleTypes finaleType);
    int MinutesPart() const;
    /// Nothing is sent from a debug build, the editor or a dedicated server.
    static bool SendsNothing();

    Dependency<AnalyticsModule> analyticsModule{this};
    Dependency<LadderModule> ladderModule{this};
    Dependency<DefList<WeaponDef>> weaponDefs{this};
    float roundTimer = 0;
    bool roundTimerEnabled = false;
    float matchTimer = 0;
    bool matchTimerEnabled = false;
    TimeSpan timeInApp;
    GameStates gameState = GameStates::Battle;
    GameStates gameStateView = GameStates::Battle;
    std::string timeInAppView;
    /// Whole seconds, as last shown in timeInAppView.
    std::int64_t _timeInAppViewSeconds = -1;
};

/// An analytics that hears everything and does nothing; a test overrides what it wants to hear.
class UserAnalyticsMock : public Component, public IUserAnalytics {
public:
    void OnGameStateChanged(GameStates) override {}
    void OnBackToMenu() override {}
    void OnBattleStarted() override {}
    void OnBattlePhaseChanged(RoundMode) override {}
    void OnRoundEnds(RoundFinaleTypes) override {}
    void OnUserDealsDamage(int) override {}
    void OnUserDealsKill() override {}
    void OnUserSpendMoney(int) override {}
    void OnUserLeave(BattleFinaleTypes) override {}
    void OnBattleCompleted(bool) override {}
};

} // namespace kovar
