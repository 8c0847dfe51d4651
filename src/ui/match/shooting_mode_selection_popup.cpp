/*
 * Turns a press of either button into a stored shooting mode and then calls OnModeSelected, which
 * sends the mode as an event, marks the question as asked and swaps the popup for the HUD.
 */
#include "ui/match/shooting_mode_selection_popup.h"

#include "engine/canvas/button.h"
#include "engine/net/entity.h"
#include "foundation/settings/player_settings.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/net/entity_events.h"
#include "ui/framework/gui.h"
#include "ui/match/hud.h"

namespace kovar {

Handle<PlayerStaticAccess> ShootingModeSelectionPopup::localPlayer() {
    return PlayerStaticAccess::LocalPlayer();
}

void ShootingModeSelectionPopup::Wake() {
    BuildUp();
    if (autoButton) {
        autoButton->Clicked.Subscribe(this, [this] {
            PlayerSettings::SetManualShooting(false);
            OnModeSelected(false);
        });
    }
    if (controlledButton) {
        controlledButton->Clicked.Subscribe(this, [this] {
            PlayerSettings::SetManualShooting(true);
            OnModeSelected(true);
        });
    }
}

// Does not store the mode itself: a caller must first pass the same value to SetManualShooting, as
// both button handlers do.
void ShootingModeSelectionPopup::OnModeSelected(bool manual) {
    // Without a player (he left, or the match is ending) the choice is still stored.
    if (const Handle<PlayerStaticAccess> local = localPlayer(); local && local->Exist()) {
        auto event =
            SetPlayerShootingMode::Create(Handle<net::Entity>(&local->GetEntity()), net::EntityTargets::OnlyOwner);
        // The event carries the opposite sense of the setting: manual true is sent as AutoShooting
        // false.
        event.AutoShooting = !manual;
        event.Send();
    }
    PlayerSettings::SetShootingSelectionPopUpDisplayed(true);
    if (GUI) {
        GUI->Close(Handle<SceneObject>(&Object()));
        GUI->Show<HUD>(GuiScreenType::Screen);
    }
}

} // namespace kovar
