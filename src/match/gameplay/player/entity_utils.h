#pragma once

namespace kovar {

struct ITutorialPlayerState;
struct WeaponDef;

namespace net {
class Entity;
}

/// Who a player entity is to this peer. Much gameplay acts only where one of these holds.
namespace EntityUtils {

/// A human player that this peer controls.
bool IsLocalPlayer(const net::Entity& entity);
/// A bot that this peer owns: on the server, every bot.
bool IsLocalBot(const net::Entity& entity);
bool IsBot(const net::Entity& entity);
bool IsMyControlledPlayer(const net::Entity& entity);
/// False while there is no local player.
bool IsPlayerTeammate(const ITutorialPlayerState& state);
/// Whether the state holds that weapon in the weapon's slot. True for a weapon of no slot.
bool CheckPlayerHas(const WeaponDef& weapon, const ITutorialPlayerState& state);

} // namespace EntityUtils
} // namespace kovar
