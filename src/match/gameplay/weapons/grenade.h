#pragma once

#include "engine/core/curve.h"
#include "engine/net/entity_behaviour.h"
#include "engine/scene/layer.h"
#include "foundation/injection/dependency.h"
#include "match/net/match_states.h"
#include "sharedlogic/definitions/def_dict.h"

namespace kovar {

class SphereCollider;
struct WeaponDef;

/// The fuse of a thrown grenade, in network frames, which every peer tests alike.
namespace GrenadeFuse {

/// DetonateFrame is set, has come, and the grenade has not yet gone off here.
bool IsDue(const IGrenadeState& state, bool alreadyExploded);

} // namespace GrenadeFuse

/// The explosive grenade. When its fuse is due the owner damages every player with a collider in the blast sphere,
/// by distance along a curve and through walls; every peer shows the explosion; the owner removes it 5 s later.
class Grenade final : public net::EntityBehaviour<IGrenadeState>, public Injectable {
public:
    static constexpr float DestroyDelaySeconds = 5;

    // Template data.
    Handle<SceneObject> Visual;
    /// The path of a pooled effect (ShotEffects); empty for none.
    std::string ExplosionEffect;
    /// From the distance over the radius, 0..1, to the share of the weapon's damage.
    Curve DamageCurve;
    /// Its radius is the blast's.
    Handle<SphereCollider> BlastTrigger;
    LayerMask ExplosionCastMask = LayerMask::All();

    const kovar::WeaponDef* WeaponDef() const;
    bool TimeToExplode() const { return GrenadeFuse::IsDue(State(), _destroyRoutineStarted); }
    /// On the owner.
    void CastExplosion();

private:
    void Wake() override { BuildUp(); }
    void Attached() override;
    void SimulateOwner() override;
    void Update() override;
    Routine DelayedDestroy();

    Dependency<DefList<kovar::WeaponDef>> _defs{this};
    bool _blastCast = false;
    bool _destroyRoutineStarted = false;
};

} // namespace kovar
