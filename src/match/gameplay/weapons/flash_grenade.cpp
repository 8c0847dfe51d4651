/*
 * Runs a thrown flashbang from its replicated fuse to its removal. Two paths wait on the same
 * fuse: SimulateOwner works out the blinding power for the players, while Update shows the burst
 * and starts the delayed removal. Each has its own flag, so each acts once. Update's flag also
 * ends TimeToExplode, so SimulateOwner has to see the due fuse before Update does.
 */
#include "match/gameplay/weapons/flash_grenade.h"

#include "engine/audio/audio.h"
#include "engine/core/console.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/weapons/grenade.h"
#include "match/gameplay/weapons/player_flashbang_controller.h"

#include <set>

namespace kovar {

bool FlashGrenade::TimeToExplode() const {
    return GrenadeFuse::IsDue(State(), _destroyRoutineStarted);
}

void FlashGrenade::Attached() {
    State().Transform.Bind(Object().Root());
    // A peer that does not own the grenade takes its pose from the bound transform, so its own
    // physics must not move the body as well.
    if (const Handle<RigidBody> body = GetComponent<RigidBody>(); body && !GetEntity().IsOwner()) {
        body->SetKinematic(true);
    }
}

void FlashGrenade::SimulateOwner() {
    if (!_blastCast && TimeToExplode()) {
        _blastCast = true;
        CastExplosion();
    }
}

void FlashGrenade::CastExplosion() {
    const Vec3 centre = Object().Position();
    std::set<const PlayerFlashbangController*> seen;
    std::vector<Handle<PlayerFlashbangController>> players;
    for (const PlayerRegistry* player : PlayerRegistry::Instances()) {
        const Handle<PlayerFlashbangController> controller =
            player->Object().Root().GetComponent<PlayerFlashbangController>();
        // Several registry entries can share one root; the set lets a controller in once, so that
        // a player is not blinded twice by one flash.
        if (controller && seen.insert(controller.Get()).second) {
            players.push_back(controller);
        }
    }
    for (const Handle<PlayerFlashbangController>& controller : players) {
        const Vec3 eyes = controller->EyesPosition();
        const Vec3 toFlash = centre - eyes;
        const float distance = glm::length(toFlash);
        // Guards the division when the flash is exactly at the eyes; the zero direction then gives
        // a facing of 0.
        const Vec3 direction = distance > 0 ? toFlash / distance : Vec3();
        const float distanceInput = Clamp01(distance / maxDistance);
        // The dot product is the cosine of the angle to the flash: at 60 degrees it is 0.5, and
        // beyond 90 degrees the clamp holds it at 0.
        const float facing = Clamp01(glm::dot(controller->Object().Root().Forward(), direction));
        float obstacle = 1;
        if (const auto hit = Physics::Linecast(eyes, centre)) {
            // The line ends at the grenade's own centre, so a hit on its own collider does not
            // count as an obstacle.
            if (hit->Collider && &hit->Collider->Object().Root() != &Object().Root()) {
                obstacle = ObstacleFactor;
            }
        }
        const float directionFactor = directionAffectCurve.Evaluate(1 - facing);
        const float distanceFactor = distanceAffectCurve.Evaluate(distanceInput);
        // With the default curves, a flash 5 m away behind a wall gives 0.1 * 1 * 0.75 = 0.075.
        const float power = obstacle * directionFactor * distanceFactor;
        if (DebugEnabled) {
            Console::Info("dist:{} distCoeff:{} directionCoincedenceCoeff:{} power:{} curveDir:{}  curveDist: {} "
                          "raycastCoeff:{}",
                          distance, distanceInput, 1 - facing, power, directionFactor, distanceFactor, obstacle);
        }
        controller->ApplyEffect(power);
    }
}

void FlashGrenade::Update() {
    if (TimeToExplode()) {
        _destroyRoutineStarted = true;
        StartRoutine(DelayedDestroy());
    }
}

Routine FlashGrenade::DelayedDestroy() {
    const Vec3 position = Object().Position();
    if (!explosionEffect.empty()) {
        ShotEffects::Spawn(explosionEffect, position);
    }
    Audio::PlayAt("flashbang-1", position);
    if (visual) {
        visual->SetActive(false);
    }
    co_await WaitSeconds{DestroyDelaySeconds};
    // The routine runs on any peer that saw the fuse come due, but the networked object is the
    // owner's to destroy.
    if (GetEntity().IsOwner()) {
        net::Network::Current().Destroy(GetEntity().Object());
    }
}

} // namespace kovar
