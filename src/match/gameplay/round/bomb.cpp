/*
 * Drives the planted bomb's beeps and flare from one replicated installation time. Start links the
 * bomb to the signal bus and begins the beeping, while Update speeds up the flare. Time running
 * out detonates nothing here: the bomb waits for BombExploded or DefusingFinished. An explosion
 * sets _detonated, which ends both the beeping and the flare's updates.
 */
#include "match/gameplay/round/bomb.h"

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/net/network.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/network_utils.h"
#include "match/gameplay/round/bomb_explosion_controller.h"
#include "match/gameplay/round/bomb_flare_blinker.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"

#include <cmath>

namespace kovar {

bool Bomb::IsReady() const {
    // Zero stands for not yet planted, with a small margin because the time is a float.
    return std::abs(State().InstallationTimestamp.Get()) > 1e-6f;
}

float Bomb::NormalizedDetonationTime() const {
    if (!IsReady()) {
        return 0;
    }
    // Planted at 100, the bomb reads 0.5 at 115, given the delay of 30 seconds.
    return (NetworkUtils::ServerTime() - State().InstallationTimestamp) /
           static_cast<float>(DetonationDelay.TotalSeconds());
}

void Bomb::Start() {
    BuildUp();
    if (_signalBus) {
        _signalBus->Subscribe<BombExploded>(this, [this] { OnExploded(); });
        _signalBus->Subscribe<DefusingFinished>(this, [this] { OnDefused(); });
    }
    StartRoutine(BeepRoutine());
}

void Bomb::OnDestroy() {
    if (_signalBus) {
        _signalBus->UnSubscribeFromAll(this);
    }
}

void Bomb::OnExploded() {
    // A repeated signal must not start a second blast.
    if (_detonated) {
        return;
    }
    _detonated = true;
    StartRoutine(Explosion());
}

void Bomb::OnDefused() {
    if (_bombFlareBlinker) {
        _bombFlareBlinker->TurnOff();
    }
    if (GetEntity().IsAttached()) {
        net::Network::Current().Destroy(FindEntity());
    }
}

void Bomb::Update() {
    if (IsReady() && !_detonated && _bombFlareBlinker) {
        _bombFlareBlinker->SpeedCoeff = Lerp(5.0f, 20.0f, Clamp01(NormalizedDetonationTime()));
    }
}

Routine Bomb::BeepRoutine() {
    while (!_detonated) {
        co_await Audio::PlayOn("c4_click", Object());
        // Halfway through, the wait is 0.3 seconds with the default delays.
        co_await WaitSeconds{Lerp(maxBeepDelay, minBeepDelay, Clamp01(NormalizedDetonationTime()))};
    }
}

Routine Bomb::Explosion() {
    if (_model) {
        _model->SetActive(false);
    }
    if (_explosionController) {
        _explosionController->Explode();
    }
    // Leaves the explosion controller time to deal its damage before the entity goes.
    co_await WaitSeconds{5};
    if (GetEntity().IsAttached()) {
        net::Network::Current().Destroy(FindEntity());
    }
}

} // namespace kovar
