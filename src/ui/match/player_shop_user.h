#pragma once

#include "foundation/injection/dependency.h"
#include "match/gameplay/round/trigger_extended.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

#include <optional>

namespace kovar {

class HUDData;

/// Tells the HUD while the local player stands in his own team's shopping zone, where the buy button shows. On the
/// server it also tells where each human player stood, so that a purchase is honoured only where he may buy.
class PlayerShopUser final : public EntityEventListener<ITutorialPlayerState>,
                             public ITriggerUserExtended,
                             public Injectable {
public:
    void OnEnter(TriggerExtended& trigger) override;
    void OnStay(TriggerExtended& trigger) override;
    void OnLeave(TriggerExtended& trigger) override;

    /// He stood in a shopping zone of his own team, as this peer saw him, at some time in the last `seconds`.
    bool StoodInOwnZoneWithin(float seconds) const;

private:
    void Wake() override { BuildUp(); }
    void Detached() override;
    void OnDestroy() override;
    /// The zone is his team's.
    bool IsTeamZone(TriggerExtended& trigger) const;
    /// The zone is his team's and he is this peer's own player.
    bool IsOwnZone(TriggerExtended& trigger) const;
    void NoteStanding(TriggerExtended& trigger);

    Dependency<HUDData> _hudData{this};
    bool detached = false;
    /// When he last stood in his team's zone, in Time::Now; never at first.
    std::optional<float> _inTeamZoneAt;
};

} // namespace kovar
