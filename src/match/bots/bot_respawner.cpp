/*
 * Sends the starting position and each respawn signal down the same path, so listeners of the
 * state's event hear of the first spawn as of later ones.
 */
#include "match/bots/bot_respawner.h"

#include "foundation/signals/scene_signal_bus.h"
#include "match/bots/bot_state.h"
#include "match/gameplay/player/i_input.h"
#include "match/net/global_events.h"

namespace kovar {

void BotRespawner::Start() {
    if (_sceneSignalBus) {
        _sceneSignalBus->Subscribe(this, &BotRespawner::OnRespawn);
    }
    Respawn(Object().Root().Position());
}

void BotRespawner::OnDestroy() {
    if (_sceneSignalBus) {
        _sceneSignalBus->UnSubscribeFromAll(this);
    }
}

void BotRespawner::Respawn(Vec3 position) {
    if (!_state) {
        return;
    }
    // The value stays as last written, so a crouch held before would otherwise carry over.
    _state->Input().Crouch = false;
    _state->Respawn(position);
}

void BotRespawner::OnRespawn(const RespawnSignal& signal) {
    Respawn(signal.RespawnPosition);
}

} // namespace kovar
