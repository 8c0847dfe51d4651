#pragma once

namespace kovar {

class PlayerAccessPoint;
class SceneObject;

/// The round's parts of every player: the bomb carrier, the planter, the defuser and the score line.
void AddRoundParts(SceneObject& root, PlayerAccessPoint& access);

/// The bomb as it is seen, carried, dropped or planted: a block of charges with a keypad.
void AddBombModel(SceneObject& parent);

void BuildRoundController(SceneObject& root);
void BuildPlantedBomb(SceneObject& root);
void BuildDroppedBomb(SceneObject& root);

} // namespace kovar
