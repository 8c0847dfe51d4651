#pragma once

namespace kovar {

class PlayerAccessPoint;
struct TutorialPlayerCommand;

/// The weapon's part of a command's first execution, on the controller and on the owner, after the move: the
/// grenade's altitude and toss, the reload, the switch and the trigger, with the server's hit detection after a shot.
/// The round mode limits none of it.
void ExecuteWeaponCommand(PlayerAccessPoint& player, TutorialPlayerCommand& command);

} // namespace kovar
