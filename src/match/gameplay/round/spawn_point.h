#pragma once

#include "engine/scene/component.h"
#include "match/gameplay/player/player_team.h"

namespace kovar {

/// Where the players of a team wait, out of play, when they have joined during a round. One a team in each map.
class HidePoint final : public Component {
public:
    PlayerTeam Team = PlayerTeam::Terrorist;
};

/// Where a player of a team enters a round: the object's position and yaw.
class SpawnPoint final : public Component {
public:
    PlayerTeam Team = PlayerTeam::Terrorist;

    /// The team's next point. Despite the name they are handed out in rotation, so that no two players of a round get
    /// the same one. Throws if the map has none.
    static SceneObject& GetRandomPoint(PlayerTeam team);
    /// Throws if the map has none.
    static Vec3 GetHidePoint(PlayerTeam team);

private:
    void OnDestroy() override;
};

} // namespace kovar
