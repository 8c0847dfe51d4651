#include "ui/match/video_makers_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/core/console.h"
#include "foundation/config/kovar_config.h"
#include "match/gameplay/weapons/player_damage_controller.h"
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
    if (_isGUIHidden) {
        OnClickHideGUI();
    }
}

void VideoMakersScreen::OnClickHideGUI() {
    if (!kovarConfig || !kovarConfig->VideomakingMode) {
        return;
    }
    const float alpha = _isGUIHidden ? 1 : 0;
    // The screens' canvas: every screen but a dialog or a tooltip on the pop-up canvas.
    if (SceneObject* canvas = Object().Parent()) {
        const Handle<CanvasGroup> existing = canvas->GetComponent<CanvasGroup>();
        CanvasGroup& group = existing ? *existing : canvas->Add<CanvasGroup>();
        group.Alpha = alpha;
    }
    if (const Handle<HUDLabels> labels = GUI ? GUI->Get<HUDLabels>() : nullptr; labels && labels->Group()) {
        labels->Group()->Alpha = alpha;
    }
    _isGUIHidden = !_isGUIHidden;
    Console::Warning("GUI IS HIDDEN: {}", _isGUIHidden);
}

void VideoMakersScreen::OnClickInvulnerable() {
    if (!kovarConfig || !kovarConfig->VideomakingMode) {
        return;
    }
    bool& invulnerable = PlayerDamageController::InvulnerabilityEnabled();
    invulnerable = !invulnerable;
    Console::Warning("LOCAL PLAYER IS INVULNERABLE: {}", invulnerable);
}

} // namespace kovar
