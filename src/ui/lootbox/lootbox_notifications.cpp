#include "ui/lootbox/lootbox_notifications.h"

#include "foundation/scene_helpers/scene_utils.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/lootbox_module.h"
#include "ui/framework/i_gui.h"
#include "ui/lootbox/lootbox_screen.h"

namespace kovar {

void LootboxNotifications::Start() {
    if (const Handle<LootboxModule> lootboxes = _sharedLogic ? _sharedLogic->GetModule<LootboxModule>() : nullptr) {
        lootboxes->OnLootboxOpened.Subscribe(this, &LootboxNotifications::OnLootboxOpened);
    }
}

void LootboxNotifications::OnDestroy() {
    if (const Handle<LootboxModule> lootboxes = _sharedLogic ? _sharedLogic->GetModule<LootboxModule>() : nullptr) {
        lootboxes->OnLootboxOpened.Unsubscribe(this);
    }
}

void LootboxNotifications::OnLootboxOpened(const LootboxDef& lootboxDef, const ItemDef& itemDef, bool duplicate) {
    if (!SceneUtils::IsInMainMenu()) {
        return;
    }
    if (!_lootboxScreen) {
        _lootboxScreen = _gui->Show<LootboxScreen>();
    }
    if (_lootboxScreen) {
        _lootboxScreen->AddElement(lootboxDef, itemDef, duplicate);
    }
}

} // namespace kovar
