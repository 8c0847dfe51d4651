#pragma once

namespace kovar {

/// "LootboxScene": the stage on which a case arrives and opens, loaded over the menu's scene by the lootbox screen.
void RegisterLootboxScene();

} // namespace kovar
