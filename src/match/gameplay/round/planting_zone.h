#pragma once

#include "foundation/injection/dependency.h"
#include "match/gameplay/round/player_defusing_bomb.h"
#include "match/gameplay/round/player_planting_bomb.h"
#include "match/gameplay/round/trigger.h"

namespace kovar {

class GameModeBombDefuseController;
class SignalBus;
struct GameModeInitialized;

/// Where an attacker plants. Its marker shows to the local attacker during a battle.
class PlantingZone final : public Trigger<PlayerPlantingBomb>, public Injectable {
public:
    Handle<SceneObject> _zoneVisualization;

private:
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnGameModeInitialized(const GameModeInitialized& signal);

    Handle<GameModeBombDefuseController> _gameModeBombDefuseController;
    Dependency<SignalBus> _signalBus{this};
};

/// Where a defender defuses. It holds a defuser only while the planted bomb lies inside it, so that a site cannot be
/// defused from the other.
class DefusingZone final : public Trigger<PlayerDefusingBomb> {
public:
    /// A planted bomb lies inside the zone's own volume.
    bool HoldsBomb() const;

private:
    bool Accepts() const override { return HoldsBomb(); }
};

} // namespace kovar
