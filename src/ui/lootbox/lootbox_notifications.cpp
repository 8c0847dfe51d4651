/*
 * Retries each frame until the injected services and the lootbox module are there, then subscribes
 * to the module and forwards its opened boxes to the screen.
 */
#include "ui/lootbox/lootbox_notifications.h"

#include "foundation/scene_helpers/scene_utils.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/lootbox_module.h"
#include "ui/framework/i_gui.h"
#include "ui/lootbox/lootbox_screen.h"

namespace kovar {

void LootboxNotifications::TrySubscribe() {
    if (!_sharedLogic || !_gui) {
        BuildUp();
    }
    // Stays null while the shared logic is missing, which makes Update try again. Once set, it
    // ends the retries, so the handler is not subscribed twice.
    _lootboxModule = _sharedLogic ? _sharedLogic->GetModule<LootboxModule>() : nullptr;
    if (_lootboxModule) {
        _lootboxModule->OnLootboxOpened.Subscribe(this, &LootboxNotifications::OnLootboxOpened);
    }
}

void LootboxNotifications::Update() {
    if (!_lootboxModule) {
        TrySubscribe();
    }
}

void LootboxNotifications::OnDestroy() {
    if (_lootboxModule) {
        _lootboxModule->OnLootboxOpened.Unsubscribe(this);
    }
}

void LootboxNotifications::OnLootboxOpened(const LootboxDef& lootboxDef, const ItemDef& itemDef, bool duplicate) {
    if (!SceneUtils::IsInMainMenu()) {
        return;
    }
    // The handle is kept so that further boxes join the queue of the open screen.
    if (!_lootboxScreen) {
        _lootboxScreen = _gui->Show<LootboxScreen>();
    }
    if (_lootboxScreen) {
        _lootboxScreen->AddElement(lootboxDef, itemDef, duplicate);
    }
}

} // namespace kovar
