/*
 * Chooses what the player's controller reads as input by replacing its Input pointer. Start
 * settles the first source, and after that the replay player's start and finish events switch
 * between recording and HUD.
 */
#include "ui/match/input_source_switcher.h"

#include "match/bots/replay_player.h"
#include "match/gameplay/player/player_input_controller.h"
#include "ui/match/hud_data.h"

namespace kovar {

void InputSourceSwitcher::Start() {
    BuildUp();
    if (!playerInputController) {
        playerInputController = GetComponent<PlayerInputController>();
    }
    if (replayPlayer) {
        replayPlayer->OnPlayStarted.Subscribe(this, &InputSourceSwitcher::UseReplay);
        replayPlayer->OnPlayFinished.Subscribe(this, &InputSourceSwitcher::UseHud);
    }
    // Only this first choice respects an input already set; the end of a replay puts the HUD in
    // regardless.
    if (playerInputController && !playerInputController->Input) {
        UseHud();
    }
}

void InputSourceSwitcher::UseHud() {
    if (!playerInputController || !_hudInput) {
        return;
    }
    const Handle<HUDData> hud = _hudInput;
    // Shares the container's ownership, so the controller never reads a freed model.
    if (const std::shared_ptr<const void> owner = hud.GetLifetime().lock()) {
        // Points at HUDData's IInput but counts references on owner.
        playerInputController->Input = std::shared_ptr<const IInput>(owner, hud.Get());
    }
}

void InputSourceSwitcher::UseReplay() {
    if (playerInputController && replayPlayer) {
        playerInputController->Input = replayPlayer->Source();
    }
}

} // namespace kovar
