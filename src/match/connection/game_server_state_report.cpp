/*
 * Keeps the moment at which a dedicated server was last empty and hands the master link a fresh
 * state record. Tick calls Report at its steady pace, and RemoveSlotReservation calls it as well,
 * so that a freed slot shows without waiting for the next tick. Report counts, compares and copies
 * under ReservedSlotsLock, which keeps the idle moment and the reservation list of one record
 * consistent.
 */
#include "match/connection/game_server_state_report.h"

#include "engine/net/network.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "match/connection/game_server_parameters.h"
#include "match/connection/master/master_server_connection.h"
#include "match/connection/net_headless_utils.h"

namespace kovar {

using namespace MasterServerProtocol;
using NetMasterServerClient::MasterServerConnection;
using NetMasterServerClient::MasterServerConnectionImplementation;

Routine GameServerStateReporter::Run() {
    if (!NetHeadlessUtils::IsDedicatedServer()) {
        co_return;
    }
    ResetTimers();
    Report();
    while (net::Network::Current().Connections().empty()) {
        ResetTimers();
        co_await WaitRealSeconds{1};
    }
}

void GameServerStateReporter::Tick() {
    const double now = Time::Real();
    if (now - _lastReportTimestamp > 1) {
        _lastReportTimestamp = now;
        Report();
    }
}

void GameServerStateReporter::ResetTimers() {
    _noAnyPlayersTimestamp = Time::UtcNow();
}

void GameServerStateReporter::Report() {
    auto& parameters = _gameServerParameters;
    if (parameters.MatchMakingDataStr.empty()) {
        return;
    }
    const auto players = static_cast<int>(net::Network::Current().Connections().size());
    if (!_link) {
        _link = Scenes::FindComponent<MasterServerConnection>();
    }
    const Handle<MasterServerConnection> link = _link;
    if (!link) {
        return;
    }
    const auto& shared = MasterServerConnectionImplementation::Process();
    GameServerStateReport report;
    {
        const std::scoped_lock lock(shared->ReservedSlotsLock);
        const int reserved = MasterServerConnectionImplementation::ReservedSlotsCount();
        // Only the step from occupied to empty renews the idle moment: with totals of 2, 0, 0 in
        // three reports, the second sets it and the third keeps it. The initial -1 fails the test,
        // so a server that starts empty keeps the moment set by ResetTimers.
        if (players + reserved == 0 && _playerCount > 0) {
            _noAnyPlayersTimestamp = Time::UtcNow();
        }
        _playerCount = players + reserved;
        report.Players = players;
        report.MatchmakingData = parameters.MatchMakingDataStr;
        // A closed match advertises a limit of 0, as does one without a limit.
        report.MaxPlayers = parameters.ServerOpened ? parameters.MaxConnections.value_or(0) : 0;
        report.NoAnyPlayersTimestamp = _noAnyPlayersTimestamp;
        report.ReservedSlots = shared->ReservedSlots;
    }
    link->SetReport(report);
}

void GameServerStateReporter::RemoveReservation(const Guid& reservationId) {
    const auto& shared = MasterServerConnectionImplementation::Process();
    const std::scoped_lock lock(shared->ReservedSlotsLock);
    std::erase_if(shared->ReservedSlots,
                  [&](const SlotReservation& slot) { return slot.ReservationId == reservationId; });
}

void GameServerStateReporter::RemoveSlotReservation(const Guid& reservationId) {
    RemoveReservation(reservationId);
    // RemoveReservation has released the lock by now, and Report takes it again for itself.
    Report();
}

} // namespace kovar
