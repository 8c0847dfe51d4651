#pragma once

#include <memory>

namespace kovar {

class PlayerAccessPoint;
class PlayerAnimationSets;
class SceneObject;

/// The sets that weapons name, made of the character's clips; every character shares them.
std::shared_ptr<PlayerAnimationSets> CharacterAnimationSets();

/// What shows a player on a peer: his camera data, and for a player (not a bot) his own camera where he is
/// controlled.
void AddViewParts(SceneObject& root, PlayerAccessPoint& access, bool isBot);

} // namespace kovar
