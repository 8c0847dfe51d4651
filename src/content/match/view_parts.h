#pragma once

namespace kovar {

class PlayerAccessPoint;
class SceneObject;

/// What shows a player on a peer: his camera data, and for a player (not a bot) his own camera where he is
/// controlled.
void AddViewParts(SceneObject& root, PlayerAccessPoint& access, bool isBot);

} // namespace kovar
