/*
 * Chooses announcer lines from the mode changes that the round controller raises on this peer. The
 * bombPlanted flag carries the plant over to the round's end, where the mode and the winner alone
 * cannot tell a defuse from another defender win.
 */
#include "match/gameplay/round/game_mode_bomb_defuse_sounds.h"

#include "engine/audio/audio.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"

namespace kovar {

void GameModeBombDefuseSounds::Start() {
    if (!gameModeBombDefuseController) {
        gameModeBombDefuseController = GetComponent<GameModeBombDefuseController>();
    }
    if (gameModeBombDefuseController) {
        gameModeBombDefuseController->OnModeChanged.Subscribe(this, &GameModeBombDefuseSounds::OnModeChanged);
    }
}

void GameModeBombDefuseSounds::OnDestroy() {
    if (gameModeBombDefuseController) {
        gameModeBombDefuseController->OnModeChanged.Unsubscribe(this);
    }
}

void GameModeBombDefuseSounds::OnModeChanged(RoundMode mode) {
    switch (mode) {
    case RoundMode::AfterBattlePause:
    case RoundMode::Results: {
        const char* line = "ctwin";
        if (gameModeBombDefuseController && gameModeBombDefuseController->Winner() == PlayerTeam::Terrorist) {
            line = "terwin";
        } else if (bombPlanted) {
            line = "bombdef";
        }
        Audio::Play(line, {.Volume = 1, .Delay = 2});
        break;
    }
    case RoundMode::BombPlanted: bombPlanted = true; break;
    case RoundMode::Battle:
        // Cleared at the start of a battle and not at the round's end, where the flag is still
        // needed. Left set, it would announce a later win on time as a defuse.
        bombPlanted = false;
        Audio::Play("round_begin");
        break;
    default: break;
    }
}

} // namespace kovar
