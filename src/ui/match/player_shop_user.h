#pragma once

#include "foundation/injection/dependency.h"
#include "match/gameplay/round/trigger_extended.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

namespace kovar {

class HUDData;

/// Tells the HUD while the local player stands in his own team's shopping zone, where the buy button shows.
class PlayerShopUser final : public EntityEventListener<ITutorialPlayerState>,
                             public ITriggerUserExtended,
                             public Injectable {
public:
    void OnEnter(TriggerExtended& trigger) override;
    void OnStay(TriggerExtended& /*trigger*/) override {}
    void OnLeave(TriggerExtended& trigger) override;

private:
    void Wake() override { BuildUp(); }
    void Detached() override;
    void OnDestroy() override;
    /// The zone is his team's and he is this peer's own player.
    bool IsOwnZone(TriggerExtended& trigger) const;

    Dependency<HUDData> _hudData{this};
    bool detached = false;
};

} // namespace kovar
