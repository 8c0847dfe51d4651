#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"

#include <vector>

namespace kovar {

class Collider;
class ParticleSystem;
class SphereCollider;
class TriggerDetector;

/// The blast of the planted bomb. Every peer shows it; only the server's copy of each victim takes the damage.
class BombExplosionController final : public Component {
public:
    Handle<ParticleSystem> _particleSystem;
    /// On an object that stays inactive until the blast.
    Handle<TriggerDetector> _triggerDetector;
    /// Its radius is the reach.
    Handle<SphereCollider> _collider;
    /// The share of the damage by distance over the radius, 0..1.
    Curve _damageCurve = Curve::Linear({{0, 1}, {1, 0}});
    float _damage = 1000;

    void Explode();
    bool IsExploded() const { return _isExplode; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Entered(const Handle<Collider>& collider);
    void Exited(const Handle<Collider>& collider);
    Routine DamageRoutine();

    std::vector<Handle<Collider>> _targets;
    bool _isExplode = false;
};

} // namespace kovar
