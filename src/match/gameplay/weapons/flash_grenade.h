#pragma once

#include "engine/core/curve.h"
#include "engine/net/entity_behaviour.h"
#include "match/net/match_states.h"

namespace kovar {

/// A flashbang: thrown and fused like the explosive grenade. When due, the owner sends every player a blinding power
/// from distance, facing and line of sight; a wall leaves a tenth of it.
class FlashGrenade final : public net::EntityBehaviour<IGrenadeState> {
public:
    static constexpr float DestroyDelaySeconds = 5;
    static constexpr float ObstacleFactor = 0.1f;

    // Template data.
    Handle<SceneObject> visual;
    /// The path of a pooled effect (ShotEffects); empty for none.
    std::string explosionEffect;
    /// Metres at which the distance curve's input reaches 1.
    float maxDistance = 20;
    /// Of how far a player faces away: 0 toward the flash, 1 at 90 degrees or more.
    Curve directionAffectCurve = Curve::Constant(1);
    /// Of the distance over maxDistance.
    Curve distanceAffectCurve = Curve::Linear({{.Time = 0, .Value = 1}, {.Time = 1, .Value = 0}});
    bool DebugEnabled = false;

    bool TimeToExplode() const;
    /// On the owner.
    void CastExplosion();

private:
    void Attached() override;
    void SimulateOwner() override;
    void Update() override;
    Routine DelayedDestroy();

    bool _blastCast = false;
    bool _destroyRoutineStarted = false;
};

} // namespace kovar
