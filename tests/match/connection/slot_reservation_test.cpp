#include "match/connection/master/master_server_connection.h"
#include "match/connection/player_reservation_slot_controller.h"
#include "match/net/global_event_listener.h"
#include "match/net/global_events.h"
#include "support/match_fixture.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using NetMasterServerClient::MasterServerConnectionImplementation;

/// The server holds a slot for each of `ids`, in order.
void Reserve(MatchFixture& match, const std::vector<Guid>& ids) {
    match.Server.MakeCurrent();
    auto& slots = MasterServerConnectionImplementation::Process()->ReservedSlots;
    slots.clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        slots.push_back({ids[i], static_cast<std::int64_t>(i) + 1});
    }
}

/// The ids of the slots that the server holds.
std::vector<Guid> Reserved(MatchFixture& match) {
    match.Server.MakeCurrent();
    std::vector<Guid> ids;
    for (const auto& slot : MasterServerConnectionImplementation::Process()->ReservedSlots) {
        ids.push_back(slot.ReservationId);
    }
    return ids;
}

/// Each client that joins from now on comes with the reservation `id`.
void JoinWith(MatchFixture& match, Guid id) {
    match.BeforeTeamChoice = [id](TestEngine& client) {
        client.MakeCurrent();
        PlayerReservationSlotController::ReservationId() = id;
    };
}

TEST(SlotReservation, AJoiningClientReleasesItsSlotAndNoOther) {
    MatchFixture match;
    const Guid mine = Guid::New();
    const Guid other = Guid::New();
    Reserve(match, {mine, other});
    JoinWith(match, mine);
    match.JoinClient(0);
    match.World.RunSeconds(1);
    EXPECT_THAT(Reserved(match), testing::ElementsAre(other));
}

/// A modified client's ears: every reservation id that reaches it.
class ReservationEars final : public GlobalEventListener {
public:
    std::vector<Guid> Heard;

private:
    void OnEvent(const RemoveSlotReservation& event) override { Heard.push_back(event.ReservationId); }
};

TEST(SlotReservation, AnotherClientHearsOnlyReservationsThatAreGoneAndCannotRemoveTheRest) {
    MatchFixture match;
    const Guid mine = Guid::New();
    const Guid waiting = Guid::New();
    Reserve(match, {mine, waiting});
    const auto reserved = [&] { return Reserved(match); };

    MatchPlayer& modified = match.JoinClient(1);
    modified.Peer->MakeCurrent();
    SceneObject& ears = SceneObject::Create("Ears");
    ears.MakePersistent();
    const Handle<ReservationEars> heard = ears.Add<ReservationEars>();
    std::optional<std::vector<Guid>> reservedWhenHeard;
    match.World.FrameBegins = [&](const TestEngine& engine) {
        if (&engine == modified.Peer && !heard->Heard.empty() && !reservedWhenHeard) {
            reservedWhenHeard = reserved();
            modified.Peer->MakeCurrent();
        }
    };
    JoinWith(match, mine);
    match.JoinClient(0);
    match.World.RunSeconds(1);
    match.World.FrameBegins = nullptr;

    // The joining client's id reaches the others, but only once the server has let its slot go.
    modified.Peer->MakeCurrent();
    EXPECT_THAT(heard->Heard, testing::ElementsAre(mine));
    EXPECT_THAT(reservedWhenHeard.value_or(std::vector<Guid>{}), testing::ElementsAre(waiting));

    // What it can do with what it hears, and with the id of a client that came without one, takes no one's slot.
    for (const Guid& id : {mine, Guid()}) {
        auto removal = RemoveSlotReservation::Create(net::GlobalTargets::OnlyServer);
        removal.ReservationId = id;
        removal.Send();
    }
    match.World.RunSeconds(1);
    EXPECT_THAT(reserved(), testing::ElementsAre(waiting));
}

} // namespace
} // namespace kovar
