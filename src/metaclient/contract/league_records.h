/*
 * Describes a player's place in the leagues, the calls that register a player or ask for ranks,
 * and the outcome of a match. LeagueRegisterResponse hands out a LeaguePlayerInfo with the
 * season's bounds, and the top lists reuse LeaguePlayerInfo as rows. The records differ in where
 * their keys start, so a field list cannot be copied from one to another unchanged.
 */
#pragma once

// The backend contract: leagues, seasons and match results.

#include "engine/core/guid.h"
#include "metaclient/contract/nullable.h"

namespace kovar::S {

struct SeasonEndInfo {
    int Season = 0;
    int GlobalPlace = 0;
    int LeaguePlace = 0;
    int DivisionPlace = 0;
    int LeagueLevel = 0;
    int LeagueChange = 0;
    std::int64_t Score = 0;

    KOVAR_FIELDS(Season, GlobalPlace, LeaguePlace, DivisionPlace, LeagueLevel, LeagueChange, Score)
};

struct LeaguePlayerInfo {
    Guid PlayerId;
    NullableString FacebookId;
    std::int64_t Score = 0;
    int Season = 0;
    int LeagueLevel = 0;
    Guid DivisionId;
    // Absent until set, which is not the same as a list with nothing left to claim.
    NullableList<SeasonEndInfo> UnclaimedRewards;
    NullableString Name;
    bool IsBot = false;
    std::int64_t BestScore = 0;

    KOVAR_FIELDS(AtKey<1>, PlayerId, FacebookId, Score, Season, LeagueLevel, DivisionId, UnclaimedRewards, Name, IsBot,
                 BestScore)
};

struct DivisionInfo {
    Guid Id;
    int LeagueLevel = 0;
    int Population = 0;
    int Season = 0;
    int BotsCount = 0;

    KOVAR_FIELDS(Id, LeagueLevel, Population, Season, BotsCount)
};

struct LeagueRegisterRequest {
    Guid PlayerId;
    NullableString Name;
    NullableString FacebookId;

    KOVAR_FIELDS(PlayerId, Name, FacebookId)
};

struct LeagueRegisterResponse {
    std::optional<LeaguePlayerInfo> PlayerInfo;
    int CurrentSeason = 0;
    Timestamp SeasonStart;
    Timestamp SeasonEnd;

    KOVAR_FIELDS(PlayerInfo, CurrentSeason, SeasonStart, SeasonEnd)
};

struct LeaguePlayerGlobalRankRequest {
    Guid PlayerId;

    KOVAR_FIELDS(PlayerId)
};

struct LeaguePlayerLeagueRankRequest {
    // Same layout as the global request; the field of Request that holds it tells the two calls
    // apart.
    Guid PlayerId;

    KOVAR_FIELDS(PlayerId)
};

struct LeagueDivisionRanksRequest {
    Guid PlayerId;

    KOVAR_FIELDS(PlayerId)
};

struct LeagueTopRequest {
    Guid PlayerId;
    int Amount = 0;

    KOVAR_FIELDS(PlayerId, Amount)
};

struct LeagueGlobalTopRequest {
    Guid PlayerId;
    int Amount = 0;

    KOVAR_FIELDS(PlayerId, Amount)
};

struct LeagueTopResponse {
    NullableList<LeaguePlayerInfo> Ranks;
    int PlayerRank = 0;

    KOVAR_FIELDS(Ranks, PlayerRank)
};

enum class MatchResult { None, Win, Lose, Draw };

struct MatchEnd {
    NullableString MatchId;
    MatchResult Result{};
    NullableMap<std::string> Extra;

    // AtKey<2> leaves a gap after MatchId, so Result and Extra must keep their places behind it.
    KOVAR_FIELDS(MatchId, AtKey<2>, Result, Extra)
};

} // namespace kovar::S
