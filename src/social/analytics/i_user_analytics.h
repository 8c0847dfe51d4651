#pragma once

#include "match/gameplay/round/round_mode.h"

namespace kovar {

enum class GameStates { Battle, Menu };

enum class BattleFinaleTypes { UserLeft, UserKickedForAFK, BattleCompleted, ConnectionLost };

/// Collects what the local player does in the menu and in matches. A process without a profile may have none.
class IUserAnalytics {
public:
    virtual ~IUserAnalytics() = default;

    virtual void OnGameStateChanged(GameStates newState) = 0;
    virtual void OnBackToMenu() = 0;
    virtual void OnBattleStarted() = 0;
    virtual void OnBattlePhaseChanged(RoundMode phase) = 0;
    virtual void OnRoundEnds(RoundFinaleTypes roundFinaleType) = 0;
    /// Only on a local host, which detects its own player's hits.
    virtual void OnUserDealsDamage(int damage) = 0;
    virtual void OnUserDealsKill() = 0;
    virtual void OnUserSpendMoney(int money) = 0;
    virtual void OnUserLeave(BattleFinaleTypes leaveType) = 0;
    virtual void OnBattleCompleted(bool playerWin) = 0;
};

} // namespace kovar
