/*
 * Keeps a flash as one shifted start time and computes the blindness from the clock on demand, so
 * nothing counts down. The owner sends the power as an event, OnEvent turns it into that start
 * time, and Update passes the current strength on for the local player alone.
 */
#include "match/gameplay/weapons/player_flashbang_controller.h"

#include "engine/scene/time.h"
#include "foundation/signals/scene_signal_bus.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/signals.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"

namespace kovar {

void PlayerFlashbangController::Wake() {
    BuildUp();
    _sceneSignalBus = Object().Root().GetComponent<SceneSignalBus>();
    if (_sceneSignalBus) {
        _sceneSignalBus->Subscribe(this, &PlayerFlashbangController::OnRespawn);
    }
}

void PlayerFlashbangController::OnDestroy() {
    if (_sceneSignalBus) {
        _sceneSignalBus->UnSubscribeFromAll(this);
    }
}

Vec3 PlayerFlashbangController::EyesPosition() const {
    return eyesPoint ? eyesPoint->Position() : Object().Root().Position();
}

float PlayerFlashbangController::elapsedTime() const {
    return Time::Now() - effectStartTimestamp;
}

float PlayerFlashbangController::normalizedTime() const {
    return elapsedTime() / maxBlindingTime;
}

float PlayerFlashbangController::BlindEffect() const {
    const float n = normalizedTime();
    // A finished episode yields 0 without reading the curve. The initial timestamp of minus
    // infinity makes n infinite and ends here too.
    return n >= 1 ? 0 : flashEffectAnimationCurve.Evaluate(n);
}

bool PlayerFlashbangController::IsBlinded() const {
    return BlindEffect() > blindingThreshold;
}

void PlayerFlashbangController::ApplyEffect(float power) {
    if (!GetEntity().IsOwner()) {
        return;
    }
    auto flash = FlashbangEvent::Create(Handle<net::Entity>(&GetEntity()));
    flash.Power = power;
    flash.Send();
}

void PlayerFlashbangController::OnEvent(const FlashbangEvent& event) {
    // With 3 s and a power of 0.25 the start lies 2.25 s back, so n begins at 0.75 and 0.75 s
    // remain. A new flash replaces the running one, even a stronger one.
    effectStartTimestamp = Time::Now() - maxBlindingTime * (1 - Clamp01(event.Power));
}

void PlayerFlashbangController::OnRespawn(const RespawnSignal& /*signal*/) {
    effectStartTimestamp = -std::numeric_limits<float>::infinity();
}

void PlayerFlashbangController::Update() {
    const Handle<net::Entity> entity = FindEntity();
    if (entity && EntityUtils::IsLocalPlayer(*entity) && _signalBus) {
        _signalBus->FireSignal(FlashSignal{.BlindEffect = BlindEffect()});
    }
}

} // namespace kovar
