#pragma once

namespace kovar {

class PlayerAccessPoint;
class SceneObject;

/// A player's weapons, health, grenades and blinding, put on the player template and made known to its access point.
void AddWeaponParts(SceneObject& root, PlayerAccessPoint& access);
/// A thrown grenade: explosive, or a flashbang.
void BuildGrenade(SceneObject& root, bool flash);

} // namespace kovar
