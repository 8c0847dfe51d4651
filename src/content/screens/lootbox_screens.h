#pragma once

namespace kovar {

/// The lootbox screen and, with it, the case scene.
void RegisterLootboxScreens();

} // namespace kovar
