/*
 * Turns game results into named events and passes them to the current AnalyticsFile. Survey,
 * rating and ladder results become design events, a name with at most one number. Match, round,
 * battle and rookie reports go through Custom, which stores a set of named parameters and logs the
 * result.
 */
#include "social/analytics/analytics_utils.h"

#include "engine/core/console.h"
#include "social/analytics/analytics_file.h"

namespace kovar::AnalyticsUtils {
namespace {

std::string TeamName(PlayerTeam team) {
    // Every team but Terrorist gets the second name.
    return team == PlayerTeam::Terrorist ? "Terrorist" : "RizuruvTerrorist";
}

std::string_view StateName(GameStates state) {
    return state == GameStates::Battle ? "Battle" : "Menu";
}

void Custom(std::string_view name, const nlohmann::ordered_json& parameters) {
    const std::string result = AnalyticsFile::Current().CustomEvent(name, parameters);
    Console::Warning("{} sent result is: {}", name, result);
}

} // namespace

void SendSurveyResults(const std::vector<SurveyAnswer>& questions) {
    for (const SurveyAnswer& question : questions) {
        // Checking and storing share one loop: with labelled answers 4, 0 and 5, the 4 is stored,
        // the 0 ends the call and the 5 is never looked at.
        if (question.Answer < 1 || question.Answer > 5) {
            Console::Error("INVALID SURVEY ANSWER VALUE");
            return;
        }
        if (question.Label.empty()) {
            Console::Error("INVALID SURVEY ANSWER ID");
            return;
        }
        // The label Controls with answer 4 is stored as UserExperience:Controls with the value 4.
        AnalyticsFile::Current().DesignEvent("UserExperience:" + question.Label, static_cast<float>(question.Answer));
    }
}

void SendRateUsResults(int rating) {
    if (rating < 1 || rating > 5) {
        Console::Error("INVALID 'RATE US' VALUE");
        return;
    }
    AnalyticsFile::Current().DesignEvent("UserRateGame", static_cast<float>(rating));
}

void SendLadderRewardEvent(const std::string& season, const std::string& league, const std::string& option,
                           bool vaultPassPurchased) {
    // Each fact is an event of its own without a value, so one call writes three lines, or four
    // with the vault pass.
    AnalyticsFile& file = AnalyticsFile::Current();
    file.DesignEvent("LadderRewardAnalytics:Season:" + season);
    file.DesignEvent("LadderRewardAnalytics:League:" + league);
    file.DesignEvent("LadderRewardAnalytics:Prize:" + option);
    if (vaultPassPurchased) {
        file.DesignEvent("LadderRewardAnalytics:VaultPassPurchased");
    }
}

void SendMatchResults(const MatchAnalytics& match, const PlayerMatchAnalytics& player) {
    // The braces become a JSON object only because each entry is a pair that starts with a string;
    // one entry of another shape would turn the whole list into an array. The player is packed
    // into one string, such as Fox(Terrorist):Gold.
    Custom("MatchAnalytics", {{"Player", player.nickname + "(" + TeamName(player.team) + "):" + player.league},
                              {"Map", match.map},
                              {"Winner", TeamName(match.winner)},
                              {"Score-CT", match.scoreCT},
                              {"Score-T", match.scoreT},
                              {"Bots-CT", match.botsCT},
                              {"Bots-T", match.botsT},
                              {"Players-CT", match.playersCT},
                              {"Players-T", match.playersT}});
}

void SendRookieEvent(int minute, int sessionNumber, GameStates gameState, int battleNumber) {
    // The battle number is stored as text, the minute and the session as numbers.
    Custom("RookieStatus", {{"Minute", minute},
                            {"Session", sessionNumber},
                            {"GameState", StateName(gameState)},
                            {"BattleNumber", std::to_string(battleNumber)}});
}

void SendRoundEndEvent(const RoundAnalytics& round) {
    // The finale type is stored as its enum number, so reordering RoundFinaleTypes would change
    // what the lines already written mean.
    Custom("RoundEndAnalytics", {{"PlayerLeague", round.playerLeague},
                                 {"Map", round.map},
                                 {"Team", TeamName(round.playerteam)},
                                 {"CashBalance", round.playerMoney},
                                 {"RoundLength", round.roundDuration},
                                 {"PrimaryWeapon", round.primaryWeapon},
                                 {"RoundEndType", static_cast<int>(round.finaleType)},
                                 {"DamageDealt", round.totalDamage}});
}

void SendBattleEndEvent(const BattleAnalytics& battle) {
    // EndType is a number as well: UserLeft is 0, UserKickedForAFK 1, BattleCompleted 2 and
    // ConnectionLost 3. A new value belongs at the end, so that older lines keep their meaning.
    Custom("BattleEndAnalytics", {{"PlayerLeague", battle.playerLeague},
                                  {"Map", battle.map},
                                  {"Team", TeamName(battle.team)},
                                  {"PlayerWin", battle.playerWon},
                                  {"MoneySpent", battle.moneySpent},
                                  {"MatchLength", battle.matchDuration},
                                  {"EndType", static_cast<int>(battle.endingType)},
                                  {"Kills", battle.kills},
                                  {"Deaths", battle.deaths}});
}

} // namespace kovar::AnalyticsUtils
