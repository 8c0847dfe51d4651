#pragma once

#include "engine/core/date_time.h"
#include "foundation/injection/dependency.h"
#include "match/gameplay/round/trigger.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

namespace kovar {

class BombPicker;
class GameModeBombDefuseController;
class SignalBus;

/// A carrier of the bomb who stands still, on the ground and alive inside a planting zone during a battle plants it
/// in 2.5 s; any break starts it over. The server decides, once a tick.
class PlayerPlantingBomb final : public EntityEventListener<ITutorialPlayerState>,
                                 public ITriggerUser,
                                 public Injectable {
public:
    static constexpr int PlantingBombReward = 300;

    Handle<BombPicker> _bombPicker;

    bool InPlace() const override { return _inPlace; }
    void SetInPlace(bool inPlace) override { _inPlace = inPlace; }

    /// 0..1 of the current plant, from the start time that this peer has.
    float NormalizedPlantingTime() const;
    void TryStopPlantingRoutine();

private:
    void Attached() override;
    void Update() override;
    void SimulateOwner() override;
    void OnEvent(const PlantingStarted& event) override;
    void OnEvent(const PlantingFinished& event) override;
    void OnEvent(const PlantingAborted& event) override;
    Routine PlantingSound();
    GameModeBombDefuseController* Controller();

    Dependency<GameModeBombDefuseController> _gameModeBombDefuseController{this};
    Dependency<SignalBus> _signalBus{this};
    bool _inPlace = false;
    bool _prevPlantingState = false;
    float _plantingStartTimestamp = 0;
    TimeSpan _plantingDuration{25 * TicksPerSecond / 10};
    RoutineHandle _plantingRoutine;
};

} // namespace kovar
