#pragma once

#include "engine/physics/collider.h"
#include "match/bots/bot_input.h"
#include "match/gameplay/component_registry.h"
#include "match/gameplay/player/player_team.h"

#include <string>

namespace kovar {

/// A place of a map that a team's bots hold. A bot claims a point by writing its root object's name into PointOwner
/// and frees it by writing the empty string. The point's forward is where a bot there looks.
class DefencePoint final : public Component {
public:
    PlayerTeam Team = PlayerTeam::Terrorist;
    /// Empty while the point is free.
    std::string PointOwner;
    /// The point lies in a planting zone.
    bool InPlantingZone = false;
    /// 0 while the round warms up or buys, 2 later.
    int Stage = 0;
};

class DefencePointsRegistry final : public ComponentRegistry<DefencePointsRegistry, DefencePoint> {};

/// A bot's planting area: a carrier who finds himself inside one stops there and plants. Larger than the planting
/// zone of the rules, so that a bot's point inside it keeps him there long enough.
class PlantBombTrigger final : public Trigger<BotInput> {};

class PlantBombTriggerRegistry final : public ComponentRegistry<PlantBombTriggerRegistry, BoxCollider> {};

} // namespace kovar
