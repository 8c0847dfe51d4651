/*
 * Asks the storage module one yes-or-no question, chosen by `mode`, and switches the icon by the
 * answer. It asks again when the badge is enabled, when the items change and when the screen's
 * team changes.
 */
#include "ui/collection/collection_screen_uninspected_checker.h"

#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/storage_module.h"
#include "ui/collection/ui_collections_screen_state.h"

namespace kovar {

void CollectionScreenUninspectedChecker::Start() {
    UpdateData();
    if (const Handle<StorageModule> storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>() : nullptr) {
        // Held from Start to OnDestroy rather than from enable to disable, so the icon also
        // follows changes while the component is disabled.
        storage->OnItemsChanged.Subscribe(this, &CollectionScreenUninspectedChecker::UpdateData);
    }
    if (screenState) {
        screenState->onTeamTagChanged.Subscribe(this, &CollectionScreenUninspectedChecker::UpdateData);
    }
}

void CollectionScreenUninspectedChecker::OnDestroy() {
    if (const Handle<StorageModule> storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>() : nullptr) {
        storage->OnItemsChanged.Unsubscribe(this);
    }
    if (screenState) {
        screenState->onTeamTagChanged.Unsubscribe(this);
    }
}

void CollectionScreenUninspectedChecker::UpdateData() {
    const Handle<StorageModule> storage = _sharedLogic ? _sharedLogic->GetModule<StorageModule>() : nullptr;
    // Without storage the icon keeps its last state; it is not hidden.
    if (!iconImage || !storage) {
        return;
    }
    const std::string team = screenState ? screenState->Team() : "";
    bool shown = false;
    // Team takes its tag from `key` and ignores the screen. The two combined modes take the team
    // from the screen and use `key` for the rest, so with "ct" on the screen TeamAndClass asks for
    // "ct" and the class in `key`.
    switch (mode) {
    case Modes::Any: shown = storage->AnyUninspected(); break;
    case Modes::Class: shown = storage->AnyUninspectedOfClass(key); break;
    case Modes::Subclass: shown = storage->AnyUninspectedOfSubclass(key); break;
    case Modes::Team: shown = storage->AnyUninspectedOfTeam(key); break;
    case Modes::TeamAndClass: shown = storage->AnyUninspectedOfTeamAndClass(team, key); break;
    case Modes::TeamAndSubclass: shown = storage->AnyUninspectedOfTeamAndSubclass(team, key); break;
    }
    iconImage->SetActive(shown);
}

} // namespace kovar
