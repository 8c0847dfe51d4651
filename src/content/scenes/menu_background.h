#pragma once

namespace kovar {

/// The scene that is loaded beside the menu's: a sunlit street of the first map, seen from a player's height.
void RegisterMenuBackground();

} // namespace kovar
