#pragma once

// Tells the server that the slot the load balancer reserved for this client has been taken, as soon as the local
// player's entity comes under this peer's control. A local host sends the all-zero id.

#include "engine/core/guid.h"
#include "match/net/entity_event_listener.h"

namespace kovar {

class PlayerReservationSlotController final : public EntityEventListener<> {
public:
    /// The reservation of the last balancer answer; kept across matches.
    static Guid& ReservationId();

private:
    void ControlGained() override;
};

} // namespace kovar
