#pragma once

#include "engine/core/handle.h"
#include "match/gameplay/player/player_team.h"

#include <vector>

namespace kovar {

namespace net {
class Entity;
}
struct ITutorialPlayerState;

/// A player of the round as the server's registry has it.
struct RoundPlayer {
    Handle<net::Entity> Entity;
    ITutorialPlayerState* State = nullptr;
    bool IsBot = false;

    PlayerTeam Team() const;
};

/// The server's players, humans and bots, in the registry's order. Empty on a client.
namespace RoundRoster {

std::vector<RoundPlayer> Players();
/// Humans of each team.
int TerroristUsers();
int RizuruvTerroristUsers();
/// Spawns every player at its team's next spawn point, with its team-switch limit cleared.
void RespawnAll(bool forceReset);

} // namespace RoundRoster
} // namespace kovar
