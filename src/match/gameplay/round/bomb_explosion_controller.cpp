/*
 * Turns a blast into effects at once and damage at the end of the frame. Explode switches on the
 * trigger object, whose enter and exit events keep _targets up to date; DamageRoutine then reduces
 * those colliders to distinct players and hurts each by distance. The subscriptions last from
 * OnEnable to OnDisable, so the component has to be enabled before the blast. Afterwards the
 * trigger object is switched off again.
 */
#include "match/gameplay/round/bomb_explosion_controller.h"

#include "engine/audio/audio.h"
#include "engine/core/console.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "foundation/toolkit/trigger_detector.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/weapons/player_damage_controller.h"

#include <algorithm>
#include <cmath>

namespace kovar {

void BombExplosionController::OnEnable() {
    _targets.clear();
    if (_triggerDetector) {
        _triggerDetector->onTriggerEnter.Subscribe(this, &BombExplosionController::Entered);
        _triggerDetector->onTriggerExit.Subscribe(this, &BombExplosionController::Exited);
    }
}

void BombExplosionController::OnDisable() {
    if (_triggerDetector) {
        _triggerDetector->onTriggerEnter.Unsubscribe(this);
        _triggerDetector->onTriggerExit.Unsubscribe(this);
    }
    _targets.clear();
}

void BombExplosionController::Entered(const Handle<Collider>& collider) {
    // A collider reported twice is kept once, so the victims' loop does not meet it again.
    if (collider && std::ranges::find(_targets, collider) == _targets.end()) {
        _targets.push_back(collider);
    }
}

void BombExplosionController::Exited(const Handle<Collider>& collider) {
    std::erase(_targets, collider);
}

void BombExplosionController::Explode() {
    Console::Info("Explode");
    if (_triggerDetector) {
        // Has to happen before DamageRoutine reads _targets, or the volume would have reported no
        // colliders.
        _triggerDetector->Object().SetActive(true);
    }
    _isExplode = true;
    if (_particleSystem) {
        for (const Handle<ParticleSystem>& particles :
             _particleSystem->Object().GetComponentsInChildren<ParticleSystem>()) {
            particles->Play();
        }
    }
    Audio::PlayAt("c4_explode1", Object().Position());
    StartRoutine(DamageRoutine());
}

Routine BombExplosionController::DamageRoutine() {
    // The blast volume reports what it holds within the frame in which it was
    // switched on.
    co_await EndOfFrame{};
    std::vector<Handle<PlayerDamageController>> victims;
    for (const Handle<Collider>& collider : _targets) {
        // An error on one collider is logged and the loop goes on, so the other players still take
        // their damage.
        try {
            if (!collider) {
                continue;
            }
            const Handle<PlayerAccessPoint> accessPoint = collider->Object().Root().GetComponent<PlayerAccessPoint>();
            if (!accessPoint || !accessPoint->PlayerDamageController) {
                continue;
            }
            // Several colliders can share one root, and the player must be hit once, not once per
            // collider.
            if (std::ranges::find(victims, accessPoint->PlayerDamageController) == victims.end()) {
                victims.push_back(accessPoint->PlayerDamageController);
            }
        } catch (const std::exception& error) {
            Console::Info("Something is wrong with one of bomb explosion targets. {}", error.what());
        }
    }
    const float radius = _collider ? _collider->Radius() : 1;
    for (const Handle<PlayerDamageController>& victim : victims) {
        if (!victim) {
            continue;
        }
        const float distance = glm::length(victim->Object().Position() - Object().Position());
        const float t = Clamp01(distance / radius);
        // With the default curve and damage, a victim 3 units away in a radius of 12 gets t 0.25
        // and damage 750.
        const int damage = RoundToInt(_damageCurve.Evaluate(t) * _damage);
        Console::Info("Bomb Victim: {} | normalizedDistance: {} | Damage: {}", victim->Object().Root().Name(), t,
                      damage);
        bool killedByDamage = false;
        // Clamped before the cast, because 750 in a byte would wrap to 238; it is passed on as
        // 255.
        victim->ApplyDamage(static_cast<std::uint8_t>(std::clamp(damage, 0, 255)), killedByDamage, nullptr,
                            PlayerDamageController::BombWeaponId, false);
    }
    if (_triggerDetector) {
        _triggerDetector->Object().SetActive(false);
    }
}

} // namespace kovar
