#pragma once

#include "engine/core/date_time.h"
#include "foundation/injection/dependency.h"
#include "match/gameplay/round/trigger.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

namespace kovar {

class GameModeBombDefuseController;
class SignalBus;

/// A defender who stands still, on the ground and alive inside the defusing zone of the site where the bomb lies,
/// while it is planted, defuses it in 3 s; any break starts it over. The server decides, once a tick.
class PlayerDefusingBomb final : public EntityEventListener<ITutorialPlayerState>,
                                 public ITriggerUser,
                                 public Injectable {
public:
    static constexpr int BombDefuseReward = 300;

    bool InPlace() const override { return _inPlace; }
    void SetInPlace(bool inPlace) override { _inPlace = inPlace; }

    float NormalizedDefusingTime() const;

private:
    void Attached() override;
    void Update() override;
    void SimulateOwner() override;
    void OnEvent(const DefusingAborted& event) override;
    void OnEvent(const DefusingFinished& event) override;
    void OnEvent(const DefusingStarted& event) override;
    GameModeBombDefuseController* Controller();

    Dependency<SignalBus> _signalBus{this};
    Dependency<GameModeBombDefuseController> _gameModeBombDefuseController{this};
    bool _inPlace = false;
    bool _prevDefusingState = false;
    float _defusingStartTimestamp = 0;
    TimeSpan _defusingDuration{3 * TicksPerSecond};
};

} // namespace kovar
