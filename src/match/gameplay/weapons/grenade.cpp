/*
 * Runs an explosive grenade from its replicated fuse to its removal. On the owner, CastExplosion
 * gathers the players in the blast, passes each a share of the weapon's damage through ApplyDamage
 * and credits the thrower with the kills. Update separately shows the explosion and starts the
 * removal, and its flag ends TimeToExplode, so SimulateOwner has to see the due fuse first.
 */
#include "match/gameplay/weapons/grenade.h"

#include "engine/audio/audio.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "sharedlogic/definitions/weapon_def.h"

#include <set>

namespace kovar {

bool GrenadeFuse::IsDue(const IGrenadeState& state, bool alreadyExploded) {
    // Frame 0 means that no fuse is set. The test is "at or after", so a peer that skips the exact
    // frame still explodes: with DetonateFrame 300, frame 302 is due.
    return state.DetonateFrame != 0 && net::Network::Current().ServerFrame() >= state.DetonateFrame && !alreadyExploded;
}

const WeaponDef* Grenade::WeaponDef() const {
    if (_defs) {
        for (const kovar::WeaponDef& weapon : *_defs) {
            if (weapon.IdNumber == State().GrenadeId) {
                return &weapon;
            }
        }
    }
    return nullptr;
}

void Grenade::Attached() {
    State().Transform.Bind(Object().Root());
    if (const Handle<RigidBody> body = GetComponent<RigidBody>(); body && !GetEntity().IsOwner()) {
        // Proxies follow the replicated pose; only the owner's body flies.
        body->SetKinematic(true);
    }
}

void Grenade::SimulateOwner() {
    if (!_blastCast && TimeToExplode()) {
        _blastCast = true;
        CastExplosion();
    }
}

void Grenade::CastExplosion() {
    const kovar::WeaponDef* weapon = WeaponDef();
    // The definition supplies the damage and the trigger the radius, so without either there is no
    // blast damage.
    if (!weapon || !BlastTrigger) {
        return;
    }
    const Vec3 centre = Object().Position();
    const float radius = BlastTrigger->Radius();
    std::vector<Handle<PlayerDamageController>> victims;
    std::set<const PlayerDamageController*> seen;
    for (const Handle<Collider>& collider : Physics::OverlapSphere(centre, radius, ExplosionCastMask)) {
        const Handle<PlayerAccessPoint> access =
            collider ? collider->Object().Root().GetComponent<PlayerAccessPoint>() : nullptr;
        const Handle<PlayerDamageController> victim = access ? access->PlayerDamageController : nullptr;
        // A player can have several colliders in the sphere; the set makes sure that he is damaged
        // once and not once a collider.
        if (victim && seen.insert(victim.Get()).second) {
            victims.push_back(victim);
        }
    }
    const Handle<net::Entity> thrower = State().ThrownBy.Get();
    for (const Handle<PlayerDamageController>& victim : victims) {
        // Tested again because damaging an earlier victim can have effects beyond that victim.
        if (!victim) {
            continue;
        }
        const float distance = glm::length(victim->Object().Root().Position() - centre);
        // Distance is measured to the root, which may lie outside the sphere although a collider
        // touches it; the clamp then gives the curve's value at 1. At 3 m of a 6 m radius the
        // input is 0.5.
        const float share = DamageCurve.Evaluate(Clamp01(distance / radius));
        const int damage = RoundToInt(share * static_cast<float>(weapon->Damage)) & 0xFF;
        bool killed = false;
        victim->ApplyDamage(static_cast<std::uint8_t>(damage), killed, thrower.Get(), weapon->IdNumber, false);
        // The thrower can be among his own victims; ApplyKillCredit turns such a kill away, so it
        // earns nothing.
        if (killed && thrower && thrower->SharedState<ITutorialPlayerState>()) {
            PlayerDamageController::ApplyKillCredit(*thrower, victim->GetEntity(), weapon->KillReward);
        }
    }
}

void Grenade::Update() {
    if (TimeToExplode()) {
        _destroyRoutineStarted = true;
        StartRoutine(DelayedDestroy());
    }
}

Routine Grenade::DelayedDestroy() {
    const Vec3 position = Object().Position();
    if (!ExplosionEffect.empty()) {
        ShotEffects::Spawn(ExplosionEffect, position);
    }
    Audio::PlayAt("hegrenade-1", position);
    if (Visual) {
        Visual->SetActive(false);
    }
    co_await WaitSeconds{DestroyDelaySeconds};
    if (GetEntity().IsOwner()) {
        net::Network::Current().Destroy(GetEntity().Object());
    }
}

} // namespace kovar
