/*
 * Broadcasts the stored reservation id, which GlobalServerCallbacks uses to remove the
 * reservation; the id must be written through ReservationId() before control is gained.
 */
#include "match/connection/player_reservation_slot_controller.h"

#include "engine/scene/per_engine.h"
#include "match/net/global_events.h"

namespace kovar {
namespace {

const PerEngine<Guid> Reservation;

} // namespace

Guid& PlayerReservationSlotController::ReservationId() {
    return *Reservation;
}

void PlayerReservationSlotController::ControlGained() {
    auto release = RemoveSlotReservation::Create(net::GlobalTargets::Everyone);
    release.ReservationId = ReservationId();
    release.Send();
}

} // namespace kovar
