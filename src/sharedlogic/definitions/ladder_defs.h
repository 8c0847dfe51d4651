#pragma once

#include "engine/io/record.h"

namespace kovar {

/// A band of rating in one season. Reaching MaxRating earns a choice between the two prizes, which are item Ids.
struct LadderLeagueDef {
    std::string Id;
    std::string Name;
    std::string Icon;
    int MinRating = 0;
    int MaxRating = 0;
    std::string Season;
    std::string GroupId;
    std::string PrizeA;
    std::string PrizeB;

    KOVAR_FIELDS(Id, Name, Icon, MinRating, MaxRating, Season, GroupId, PrizeA, PrizeB)
};

struct LadderLeagueGroupDef {
    std::string Id;
    std::string Name;
    std::string Icon;
    std::string Color;

    KOVAR_FIELDS(Id, Name, Icon, Color)
};

struct SeasonDef {
    std::string Id;
    std::string Icon;

    KOVAR_FIELDS(Id, Icon)
};

} // namespace kovar
