/*
 * Gives people recording footage two switches, one that hides the interface and one that makes the
 * local player invulnerable. Start shows the buttons only in VideomakingMode, and both handlers
 * check that mode again before they act. The hidden state is kept in _isGUIHidden and undone when
 * the screen is destroyed, while the invulnerability flag lives in PlayerDamageController.
 */
#include "ui/match/video_makers_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/core/console.h"
#include "foundation/config/kovar_config.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "ui/design_utils.h"
#include "ui/framework/i_gui.h"
#include "ui/match/player_healthbar.h"

namespace kovar {

void VideoMakersScreen::Start() {
    // The buttons are there only for those who record footage; for everybody else the overlay is empty.
    const bool shown = kovarConfig && kovarConfig->VideomakingMode;
    for (const Handle<Button>& button : {hideGUIButton, invulnerableButton}) {
        if (button) {
            button->Object().SetActive(shown);
        }
    }
    if (hideGUIButton) {
        hideGUIButton->Clicked.Subscribe(this, &VideoMakersScreen::OnClickHideGUI);
    }
    if (invulnerableButton) {
        invulnerableButton->Clicked.Subscribe(this, &VideoMakersScreen::OnClickInvulnerable);
    }
}

void VideoMakersScreen::OnDestroy() {
    // The handler is a toggle, so calling it while the interface is hidden brings it back; without
    // the check it would hide a visible one.
    if (_isGUIHidden) {
        OnClickHideGUI();
    }
}

void VideoMakersScreen::OnClickHideGUI() {
    if (!kovarConfig || !kovarConfig->VideomakingMode) {
        return;
    }
    // The field stores the state that SetInterfaceHidden returns, and the labels and the log below
    // follow that result, not the request.
    _isGUIHidden = DesignUtils::SetInterfaceHidden(Object(), !_isGUIHidden);
    if (const Handle<HUDLabels> labels = GUI ? GUI->Get<HUDLabels>() : nullptr; labels && labels->Group()) {
        labels->Group()->Alpha = _isGUIHidden ? 0.0f : 1.0f;
    }
    Console::Warning("GUI IS HIDDEN: {}", _isGUIHidden);
}

void VideoMakersScreen::OnClickInvulnerable() {
    if (!kovarConfig || !kovarConfig->VideomakingMode) {
        return;
    }
    // This must stay a reference: a copy would be flipped here and leave the controller's own flag
    // unchanged.
    bool& invulnerable = PlayerDamageController::InvulnerabilityEnabled();
    invulnerable = !invulnerable;
    Console::Warning("LOCAL PLAYER IS INVULNERABLE: {}", invulnerable);
}

} // namespace kovar
