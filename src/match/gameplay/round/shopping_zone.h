#pragma once

#include "match/gameplay/player/player_team.h"
#include "match/gameplay/round/trigger_extended.h"

namespace kovar {

/// Where the players of one side may buy.
class ShoppingZone final : public TriggerExtended {
public:
    PlayerTeam Team = PlayerTeam::Terrorist;

    /// The loaded scenes have a zone. Where none has, as on the shooting range, buying is tied to no place or phase.
    static bool AnyInScenes();
};

} // namespace kovar
