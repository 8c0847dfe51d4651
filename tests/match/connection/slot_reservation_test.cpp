#include "match/connection/master/master_server_connection.h"
#include "match/connection/player_reservation_slot_controller.h"
#include "support/match_fixture.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using NetMasterServerClient::MasterServerConnectionImplementation;

TEST(SlotReservation, AJoiningClientReleasesItsSlotAndNoOther) {
    MatchFixture match;
    const Guid mine = Guid::New();
    const Guid other = Guid::New();
    match.Server.MakeCurrent();
    MasterServerConnectionImplementation::Process()->ReservedSlots = {{mine, 1}, {other, 2}};
    match.BeforeTeamChoice = [mine](TestEngine& client) {
        client.MakeCurrent();
        PlayerReservationSlotController::ReservationId() = mine;
    };
    match.JoinClient(0);
    match.World.RunSeconds(1);
    match.Server.MakeCurrent();
    const auto& slots = MasterServerConnectionImplementation::Process()->ReservedSlots;
    ASSERT_EQ(slots.size(), 1);
    EXPECT_EQ(slots[0].ReservationId, other);
}

} // namespace
} // namespace kovar
