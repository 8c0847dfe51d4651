#pragma once

#include "engine/scene/scene_object.h"
#include "ui/match/hud_indicators.h"

#include <string>

namespace kovar {

/// The HUD's template, and that of the layer of labels over the world.
void RegisterHudScreen();

/// The widget over a player's head.
void BuildHealthbarWidget(SceneObject& root);
/// Gives a world object the icon that marks it as an objective of the round; a site's icon shows its letter.
void AddBombTaskIcon(SceneObject& object, BombTaskVisibility::Modes mode, std::string letter = {});

} // namespace kovar
