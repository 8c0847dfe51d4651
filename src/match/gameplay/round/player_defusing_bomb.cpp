/*
 * Runs one player's defuse as a small state machine. Once a tick SimulateOwner tests the
 * conditions, compares the result with that of the previous tick and sends a started, aborted or
 * finished event. The OnEvent handlers turn these into local signals and sound, and Update reports
 * progress while the state says Defusing. Progress is derived from _defusingStartTimestamp and the
 * server's clock, so no counter has to be advanced.
 */
#include "match/gameplay/round/player_defusing_bomb.h"

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/network_utils.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/signals.h"
#include "match/net/entity_events.h"

#include <cmath>

namespace kovar {
namespace {

constexpr float Tolerance = 1e-6f;

} // namespace

void PlayerDefusingBomb::Attached() {
    BuildUp();
}

GameModeBombDefuseController* PlayerDefusingBomb::Controller() {
    if (_gameModeBombDefuseController) {
        return _gameModeBombDefuseController.Get();
    }
    // Asked again on each call while the injected handle is empty, so a controller that appears
    // after the player is still found. SimulateOwner allows for a null result.
    return ContainerHolder::Container().Resolve<GameModeBombDefuseController>().Get();
}

float PlayerDefusingBomb::NormalizedDefusingTime() const {
    // With the duration of 3 s, a start at 100 gives 0.5 at 101.5 and 1 from 103 on. The clamp
    // holds it at 1 after that, which the completion test relies on.
    return Clamp01((NetworkUtils::ServerTime() - _defusingStartTimestamp) /
                   static_cast<float>(_defusingDuration.TotalSeconds()));
}

void PlayerDefusingBomb::SimulateOwner() {
    GameModeBombDefuseController* controller = Controller();
    ITutorialPlayerState& state = State();
    // An attacker never defuses; one who has just switched sides must not keep
    // the flag of a defuse begun before.
    const bool isAttacker = state.Team.Get() == ToNumber(PlayerTeam::Terrorist);
    const bool defusing = !isAttacker && _inPlace && controller &&
                          controller->CurrentMode() == RoundMode::BombPlanted && state.MoveX.Get() == 0 &&
                          state.MoveZ.Get() == 0 && !state.Dead && state.Grounded && state.Health > 0;
    state.Defusing = defusing;
    // Computed before a new start is stamped, so on the first tick of a defuse it still reflects
    // the old timestamp and may be true. The start branch below is tested first, which keeps that
    // from counting as a finish.
    const bool complete = std::abs(NormalizedDefusingTime() - 1) < Tolerance;
    // A defuse that has run its full time is not reported as aborted when its conditions then
    // lapse, for instance because the mode has moved on.
    if (_prevDefusingState && !defusing && !complete) {
        DefusingAborted::Create(FindEntity()).Send();
    }
    if (!_prevDefusingState && defusing) {
        _defusingStartTimestamp = NetworkUtils::ServerTime();
        auto started = DefusingStarted::Create(FindEntity());
        started.Timestamp = _defusingStartTimestamp;
        started.Send();
    } else if (defusing && complete) {
        DefusingFinished::Create(FindEntity()).Send();
        controller->OnBombDefused();
        state.Money += BombDefuseReward;
        auto reward = LogRewardEvent::Create(FindEntity());
        reward.Message = "BombDefuseReward";
        reward.Amount = BombDefuseReward;
        reward.Send();
    }
    _prevDefusingState = defusing;
}

void PlayerDefusingBomb::OnEvent(const DefusingStarted& event) {
    if (GetEntity().HasControl()) {
        _defusingStartTimestamp = event.Timestamp;
        if (EntityUtils::IsLocalPlayer(GetEntity()) && _signalBus) {
            _signalBus->FireSignal(event);
        }
    }
}

void PlayerDefusingBomb::OnEvent(const DefusingAborted& event) {
    if (EntityUtils::IsLocalPlayer(GetEntity()) && _signalBus) {
        _signalBus->FireSignal(event);
    }
}

void PlayerDefusingBomb::OnEvent(const DefusingFinished& /*event*/) {
    // No test for the local player here: each peer that receives the event plays the sound, at the
    // defuser's position.
    Audio::PlayAt("c4_disarm", Object().Position());
}

void PlayerDefusingBomb::Update() {
    if (State().Defusing && EntityUtils::IsLocalPlayer(GetEntity()) && _signalBus) {
        _signalBus->FireSignal(BombDefusingProgressSignal{.NormalizedProgress = NormalizedDefusingTime()});
    }
}

} // namespace kovar
