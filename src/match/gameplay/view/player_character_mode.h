#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

namespace kovar {

class SignalBus;

/// Tells the crosshair, every frame on the peer that controls the player, whether he runs or stands: running is a
/// smoothed speed above `RunVelocity`.
class PlayerCharacterMode final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    float RunVelocity = 2;

private:
    void Wake() override;
    void Update() override;

    Dependency<SignalBus> _signalBus{this};
    float _averageSpeed = 0;
    Vec3 _prevPos{};
    bool _started = false;
};

} // namespace kovar
