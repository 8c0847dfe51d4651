/*
 * Ties the planting and defusing sites to the state of the round. A planting zone takes the round
 * controller from the container or from the GameModeInitialized signal, whichever has it first,
 * and polls its mode each frame to show or hide the marker. A defusing zone keeps no such link: it
 * looks through the registered bombs whenever it is asked whether it accepts.
 */
#include "match/gameplay/round/planting_zone.h"

#include "engine/physics/collider.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/bomb.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/signals.h"
#include "match/net/player_state.h"

namespace kovar {

void PlantingZone::Start() {
    BuildUp();
    if (_signalBus) {
        _signalBus->Subscribe(this, &PlantingZone::OnGameModeInitialized);
    }
    // Map objects usually start before the round controller attaches; one made
    // later finds it in the container.
    _gameModeBombDefuseController = ContainerHolder::Container().Resolve<GameModeBombDefuseController>();
}

void PlantingZone::OnDestroy() {
    Trigger::OnDestroy();
    if (_signalBus) {
        _signalBus->UnSubscribeFromAll(this);
    }
}

void PlantingZone::OnGameModeInitialized(const GameModeInitialized& signal) {
    _gameModeBombDefuseController = signal.GameMode;
}

void PlantingZone::Update() {
    // The override replaces the base method, so the trigger's own update has to be called, and
    // before the early return for a zone without a marker.
    Trigger::Update();
    if (!_zoneVisualization) {
        return;
    }
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    _zoneVisualization->SetActive(_gameModeBombDefuseController &&
                                  _gameModeBombDefuseController->CurrentMode() == RoundMode::Battle && local &&
                                  local->Team() == PlayerTeam::Terrorist);
}

bool DefusingZone::HoldsBomb() const {
    const Handle<Collider> volume = GetComponent<Collider>();
    // Without a collider the zone holds nothing, and so accepts nobody.
    if (!volume) {
        return false;
    }
    const Handle<BoxCollider> box = volume.As<BoxCollider>();
    const Bounds bounds = volume->WorldBounds();
    for (const BombRegistry* bomb : BombRegistry::Instances()) {
        const Vec3 position = bomb->Object().Position();
        if (box) {
            // In the box's own space, so that a turned site holds only what lies inside it.
            const Vec3 offset = glm::abs(Object().InverseTransformPoint(position) - box->Center());
            // The size is halved because the offset is measured from the centre: a box 4 wide
            // holds a bomb 2 from its centre, edge included, but not one at 2.1.
            if (glm::all(glm::lessThanEqual(offset, box->Size() / 2.0f))) {
                return true;
            }
        } else if (bounds.Contains(position)) {
            return true;
        }
    }
    return false;
}

} // namespace kovar
