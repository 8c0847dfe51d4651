/*
 * Holds the plain records for entering a score, asking for a rank, reading a stretch of the table
 * and asking about the season. Most questions pick their leaderboard by Type, and the two top
 * lists come back as rows of LeaderboardRecord.
 */
#pragma once

// The backend contract: leaderboards.

#include "metaclient/contract/nullable.h"

namespace kovar::S {

struct LeaderboardRecord {
    int Rank = 0;
    NullableString Name;
    int Score = 0;
    NullableBytes UserId;
    NullableString FacebookId;

    KOVAR_FIELDS(AtKey<1>, Rank, Name, Score, UserId, FacebookId)
};

struct LeaderboardRegisterRecord {
    // A double here, while LeaderboardRecord holds the score as an int, so a fraction cannot come
    // back in a row.
    double Score = 0;
    NullableString Type;
    NullableString Name;
    NullableString FacebookId;
    bool Add = false;

    KOVAR_FIELDS(AtKey<1>, Score, Type, Name, FacebookId, Add)
};

struct LeaderboardGetRank {
    NullableString Type;

    KOVAR_FIELDS(AtKey<1>, Type)
};

struct LeaderboardGetRankResponse {
    // Also 0 by default, so read UserFound before using a rank of 0.
    int Rank = 0;
    bool UserFound = false;

    KOVAR_FIELDS(AtKey<1>, Rank, UserFound)
};

struct LeaderboardGetRankTop {
    NullableString Type;
    int Amount = 0;
    int From = 0;
    int To = 0;

    KOVAR_FIELDS(AtKey<1>, Type, Amount, From, To)
};

struct LeaderboardGetRankTopResponse {
    NullableList<LeaderboardRecord> Records{std::in_place};

    KOVAR_FIELDS(AtKey<1>, Records)
};

struct LeaderboardGetRankTopChunk {
    NullableString Type;
    int LeagueIndex = 0;
    // Tells a LeagueIndex of 0 that is meant from one left at its default.
    bool UseLeagueIndex = false;

    KOVAR_FIELDS(AtKey<1>, Type, LeagueIndex, UseLeagueIndex)
};

struct LeaderboardGetRankTopChunkResponse {
    NullableList<LeaderboardRecord> Records{std::in_place};

    KOVAR_FIELDS(AtKey<1>, Records)
};

struct LeaderboardGetFacebookFriendsTop {
    // Absent until set, unlike the Records lists above.
    NullableList<std::string> Friends;
    NullableString Type;

    KOVAR_FIELDS(AtKey<1>, Friends, Type)
};

struct LeaderboardGetSeasonInfoRequest {
    KOVAR_FIELDS()
};

struct LeaderboardGetSeasonInfoResponse {
    NullableString SeasonId;
    int SeasonIndex = 0;

    KOVAR_FIELDS(AtKey<1>, SeasonId, SeasonIndex)
};

} // namespace kovar::S
