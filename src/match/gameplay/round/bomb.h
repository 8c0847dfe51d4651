#pragma once

#include "engine/core/date_time.h"
#include "engine/net/entity_behaviour.h"
#include "foundation/injection/dependency.h"
#include "match/gameplay/component_registry.h"
#include "match/net/match_states.h"

namespace kovar {

class BombExplosionController;
class BombFlareBlinker;
class SignalBus;
struct BombExploded;
struct DefusingFinished;

/// Lists the planted bombs, so that the round controller can clear them away.
class BombRegistry final : public ComponentRegistry<BombRegistry> {};

/// The planted bomb. It beeps ever faster, and its flare pulses ever faster, until the server says that it has
/// exploded or that it has been defused.
class Bomb final : public net::EntityBehaviour<IBombState>, public Injectable {
public:
    static constexpr TimeSpan DetonationDelay{30 * TicksPerSecond};

    Handle<BombFlareBlinker> _bombFlareBlinker;
    Handle<SceneObject> _model;
    Handle<BombExplosionController> _explosionController;
    /// Seconds between beeps at the end of the countdown, and at its start.
    float minBeepDelay = 0.1f;
    float maxBeepDelay = 0.5f;

    /// The planter has written the installation time.
    bool IsReady() const;
    /// 0 until ready; beyond 1 once the delay has passed.
    float NormalizedDetonationTime() const;
    bool IsDetonated() const { return _detonated; }

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnExploded();
    void OnDefused();
    Routine BeepRoutine();
    Routine Explosion();

    Dependency<SignalBus> _signalBus{this};
    bool _detonated = false;
};

} // namespace kovar
