#pragma once

#include "match/gameplay/player/player_team.h"
#include "match/gameplay/round/trigger_extended.h"

namespace kovar {

/// Where the players of one side may buy.
class ShoppingZone final : public TriggerExtended {
public:
    PlayerTeam Team = PlayerTeam::Terrorist;
};

} // namespace kovar
