#pragma once

#include "ui/framework/kit/kit.h"

namespace kovar {

class WeaponShopButton;

/// The round map in the HUD's upper left corner, `size` across.
void BuildMinimap(kit::Node parent, float size);

/// The buy button, shown while the player stands in his team's shopping zone; B works it on a desktop.
WeaponShopButton& BuildBuyButton(kit::Node parent, Vec2 topLeft);

} // namespace kovar
