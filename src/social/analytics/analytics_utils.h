#pragma once

#include "match/gameplay/player/player_team.h"
#include "social/analytics/i_user_analytics.h"

#include <string>
#include <vector>

namespace kovar {

struct RoundAnalytics {
    std::string map;
    int roundDuration = 0;
    std::string playerLeague;
    int playerMoney = 0;
    PlayerTeam playerteam = PlayerTeam::Terrorist;
    int playerKills = 0;
    RoundFinaleTypes finaleType = RoundFinaleTypes::BombExploded;
    std::string primaryWeapon;
    int totalDamage = 0;
};

struct BattleAnalytics {
    bool playerWon = false;
    int moneySpent = 0;
    int matchDuration = 0;
    std::string playerLeague;
    BattleFinaleTypes endingType = BattleFinaleTypes::UserLeft;
    int kills = 0;
    int deaths = 0;
    PlayerTeam team = PlayerTeam::Terrorist;
    std::string map;
};

struct MatchAnalytics {
    std::string map;
    PlayerTeam winner = PlayerTeam::Terrorist;
    int scoreCT = 0;
    int scoreT = 0;
    int botsCT = 0;
    int botsT = 0;
    int playersCT = 0;
    int playersT = 0;
};

struct PlayerMatchAnalytics {
    std::string nickname;
    PlayerTeam team = PlayerTeam::Terrorist;
    std::string league;
};

struct SurveyAnswer {
    std::string Label;
    int Answer = 0;
};

/// Builds every analytics event of the game and hands it to the analytics file, which sends nothing anywhere.
namespace AnalyticsUtils {

/// Stops at the first answer outside 1..5 or without a label; those before it stay sent.
void SendSurveyResults(const std::vector<SurveyAnswer>& questions);
void SendRateUsResults(int rating);
void SendLadderRewardEvent(const std::string& season, const std::string& league, const std::string& option,
                           bool vaultPassPurchased);
void SendMatchResults(const MatchAnalytics& match, const PlayerMatchAnalytics& player);
void SendRookieEvent(int minute, int sessionNumber, GameStates gameState, int battleNumber);
void SendRoundEndEvent(const RoundAnalytics& round);
void SendBattleEndEvent(const BattleAnalytics& battle);

/// A return from a match asks for the rating prompt; the prompt was shown in this process.
inline bool WantShowRateUs = false;
inline bool RateUsDisplayed = false;

} // namespace AnalyticsUtils
} // namespace kovar
