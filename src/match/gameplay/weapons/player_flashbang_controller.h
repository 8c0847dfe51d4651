#pragma once

#include "engine/core/curve.h"
#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

#include <limits>

namespace kovar {

class SceneSignalBus;
class SignalBus;
struct RespawnSignal;

/// A player's blinding by flashbangs, on every peer. A flash of power p enters the curve at 1 - p of its length, so a
/// weaker flash is shorter and starts weaker; the local player's screen follows the curve through FlashSignal, and on
/// every player IsBlinded holds while the curve is above the threshold. Game time, in seconds.
class PlayerFlashbangController final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    float maxBlindingTime = 3;
    float blindingThreshold = 0.3f;
    /// Over 0..1 of an episode, from 1 down; it must end at the threshold or below, or players stay blind.
    Curve flashEffectAnimationCurve = Curve::Linear({{.Time = 0, .Value = 1}, {.Time = 1, .Value = 0}});
    /// Template data: the eyes, from which the line of sight to a flash is tested. The root when unset.
    Handle<SceneObject> eyesPoint;

    /// When the running episode would have begun at full power. Long ago while there is none: a clock that starts
    /// at 0 must not begin blinded.
    float effectStartTimestamp = -std::numeric_limits<float>::infinity();

    Vec3 EyesPosition() const;
    float elapsedTime() const;
    float normalizedTime() const;
    bool IsBlinded() const;
    /// The overlay's opacity now.
    float BlindEffect() const;

    /// On the owner: tells every peer of a flash of this power.
    void ApplyEffect(float power);

private:
    void Wake() override;
    void OnDestroy() override;
    void Update() override;
    void OnEvent(const FlashbangEvent& event) override;
    void OnRespawn(const RespawnSignal& signal);

    Dependency<SignalBus> _signalBus{this};
    Handle<SceneSignalBus> _sceneSignalBus;
};

} // namespace kovar
