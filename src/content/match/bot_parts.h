#pragma once

namespace kovar {

class PlayerAccessPoint;
class SceneObject;

/// What a bot has beside a player's parts: its memory, eyes, walking, turning, decisions, respawner, weapon buyer
/// and weapon skins, and a yaw curve of its own. A bot has no camera controller.
void AddBotParts(SceneObject& root, PlayerAccessPoint& access);

/// A bot's outfits, once its character is built.
void AddBotCharacterSkin(SceneObject& root, PlayerAccessPoint& access);

/// The player on the minimap, on every player.
void AddMapParts(SceneObject& root);

/// The auto-aim and the visibility test, on every player.
void AddAimParts(SceneObject& root, PlayerAccessPoint& access);

} // namespace kovar
