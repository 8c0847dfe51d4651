#pragma once

#include "engine/scene/scene_object.h"

namespace kovar {

/// The HUD's template, and that of the layer of labels over the world.
void RegisterHudScreen();

/// The widget over a player's head.
void BuildHealthbarWidget(SceneObject& root);

} // namespace kovar
