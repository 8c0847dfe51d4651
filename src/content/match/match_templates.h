#pragma once

namespace kovar {

class SceneObject;

/// The parts that every human player and bot has: body, motor, hitboxes, input, profile and the access point. Areas
/// that give players more parts add them here, and set them on the access point.
void BuildPlayer(SceneObject& root, bool isBot);

/// The match's networked entities, each under its path in NetTemplates.
void RegisterMatchTemplates();

} // namespace kovar
