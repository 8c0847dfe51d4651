/*
 * Runs one player's planting of the bomb, from the first still tick to the placed bomb and its
 * reward. SimulateOwner compares this tick's conditions with the last tick's and sends started,
 * aborted or finished events; on completion it also creates the bomb and switches the round's
 * mode. The event handlers pass signals to the local player and start or stop the sound routine.
 * Progress comes from the start timestamp and the server's clock, both in SimulateOwner and in
 * Update.
 */
#include "match/gameplay/round/player_planting_bomb.h"

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/net/network.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/network_utils.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/round/bomb_picker.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/signals.h"
#include "match/net/entity_events.h"
#include "match/net/net_templates.h"

#include <cmath>

namespace kovar {
namespace {

constexpr float Tolerance = 1e-6f;

} // namespace

void PlayerPlantingBomb::Attached() {
    BuildUp();
}

GameModeBombDefuseController* PlayerPlantingBomb::Controller() {
    if (_gameModeBombDefuseController) {
        return _gameModeBombDefuseController.Get();
    }
    // The round controller may come after the player; it is in the container
    // while it lives.
    return ContainerHolder::Container().Resolve<GameModeBombDefuseController>().Get();
}

float PlayerPlantingBomb::NormalizedPlantingTime() const {
    // With the duration of 2.5 s, a start at 40 gives 0.5 at 41.25 and 1 from 42.5 on.
    return Clamp01((NetworkUtils::ServerTime() - _plantingStartTimestamp) /
                   static_cast<float>(_plantingDuration.TotalSeconds()));
}

void PlayerPlantingBomb::SimulateOwner() {
    GameModeBombDefuseController* controller = Controller();
    ITutorialPlayerState& state = State();
    const bool planting = _inPlace && controller && controller->CurrentMode() == RoundMode::Battle &&
                          state.MoveX.Get() == 0 && state.MoveZ.Get() == 0 && !state.Dead && state.Grounded &&
                          state.HasBomb && state.Health > 0;
    state.Planting = planting;
    // Still measured from the old start on the tick when planting begins, so it can be true at
    // once. Testing for a new start before completion prevents an instant plant.
    const bool complete = std::abs(NormalizedPlantingTime() - 1) < Tolerance;
    if (_prevPlantingState && !planting && !complete) {
        PlantingAborted::Create(FindEntity()).Send();
    }
    if (!_prevPlantingState && planting) {
        _plantingStartTimestamp = NetworkUtils::ServerTime();
        auto started = PlantingStarted::Create(FindEntity());
        started.Timestamp = _plantingStartTimestamp;
        started.Send();
    } else if (planting && complete) {
        auto& bomb =
            net::Network::Current().Instantiate(NetTemplates::BombTemplate, Object().Position(), Object().Rotation());
        // Stamped before the mode switches, so whatever reacts to the switch finds a bomb that
        // already has its installation time.
        bomb.State<IBombState>().InstallationTimestamp = NetworkUtils::ServerTime();
        controller->TrySwitchToBombPlantedMode();
        if (_bombPicker) {
            _bombPicker->RemoveBomb();
        } else {
            // HasBomb is one of the planting conditions, so clearing it also ends planting on the
            // next tick.
            state.HasBomb = false;
        }
        PlantingFinished::Create(FindEntity()).Send();
        state.Money += PlantingBombReward;
        auto reward = LogRewardEvent::Create(FindEntity());
        reward.Message = "PlantingBombReward";
        reward.Amount = PlantingBombReward;
        reward.Send();
    }
    _prevPlantingState = planting;
}

void PlayerPlantingBomb::OnEvent(const PlantingStarted& event) {
    if (GetEntity().HasControl()) {
        _plantingStartTimestamp = event.Timestamp;
        if (EntityUtils::IsLocalPlayer(GetEntity()) && _signalBus) {
            _signalBus->FireSignal(event);
        }
    }
    // Outside the control check, so the sound plays on each peer that receives the event. The old
    // routine is stopped first, or a quick second attempt would overlap its clicks with the first.
    TryStopPlantingRoutine();
    _plantingRoutine = StartRoutine(PlantingSound());
}

// Leaves the sound routine running, so whatever remains of it plays out after the plant.
void PlayerPlantingBomb::OnEvent(const PlantingFinished& event) {
    if (EntityUtils::IsLocalPlayer(GetEntity()) && _signalBus) {
        _signalBus->FireSignal(event);
    }
}

void PlayerPlantingBomb::OnEvent(const PlantingAborted& event) {
    if (EntityUtils::IsLocalPlayer(GetEntity()) && _signalBus) {
        _signalBus->FireSignal(event);
    }
    TryStopPlantingRoutine();
}

void PlayerPlantingBomb::TryStopPlantingRoutine() {
    // The first PlantingStarted gets here before any routine was begun, so Stop has to accept an
    // empty handle.
    _plantingRoutine.Stop();
    _plantingRoutine = {};
}

void PlayerPlantingBomb::Update() {
    if (State().Planting && EntityUtils::IsLocalPlayer(GetEntity()) && _signalBus) {
        _signalBus->FireSignal(BombPlantingProgressSignal{.NormalizedProgress = NormalizedPlantingTime()});
    }
}

// The fixed waits add up to 6 * 0.1 + 0.4 + 0.4 = 1.4 s, on top of the time taken by awaiting the
// six clicks. The last two sounds are started without being awaited.
Routine PlayerPlantingBomb::PlantingSound() {
    for (int click = 0; click < 6; ++click) {
        co_await Audio::PlayOn("c4_click", Object());
        co_await WaitSeconds{0.1f};
    }
    co_await WaitSeconds{0.4f};
    Audio::PlayOn("c4_plant", Object());
    co_await WaitSeconds{0.4f};
    Audio::PlayOn("bombpl", Object());
}

} // namespace kovar
