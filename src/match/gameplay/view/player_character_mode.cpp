#include "match/gameplay/view/player_character_mode.h"

#include "engine/net/entity.h"
#include "engine/scene/time.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/signals.h"

namespace kovar {

void PlayerCharacterMode::Wake() {
    BuildUp();
}

void PlayerCharacterMode::Update() {
    const Handle<net::Entity> entity = GetComponent<net::Entity>();
    if (!entity || !entity->HasControl() || !_signalBus) {
        return;
    }
    const Vec3 position = Object().Position();
    // The first frame has no movement to measure: the way from the world's origin to the spawn is none.
    if (!std::exchange(_started, true)) {
        _prevPos = position;
    }
    const float frame = Time::Delta();
    const float speed = frame > 0 ? glm::distance(position, _prevPos) / frame : 0;
    _averageSpeed += 0.1f * (speed - _averageSpeed);
    _signalBus->FireSignal(ChangedCharacterModeSignal{
        .CharacterMode = _averageSpeed > RunVelocity ? CharacterMode::RUN : CharacterMode::STAND});
    _prevPos = position;
}

} // namespace kovar
