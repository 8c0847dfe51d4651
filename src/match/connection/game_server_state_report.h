#pragma once

// The dedicated server's side of a match's connections, for the master service: when the server was last empty, the
// slot reservations that arriving players release, and a state record rebuilt about once a second and handed to the
// master link. A server without matchmaking data, a local host among them, builds no record.

#include "engine/core/guid.h"
#include "engine/core/handle.h"
#include "engine/core/ticks.h"
#include "engine/scene/routine.h"

namespace kovar {

namespace NetGameServerToMasterServerConnector {
class GameServerParameters;
}
namespace NetMasterServerClient {
class MasterServerConnection;
}

class GameServerStateReporter {
public:
    explicit GameServerStateReporter(NetGameServerToMasterServerConnector::GameServerParameters& parameters)
        : _gameServerParameters(parameters) {}

    /// Renews the idle moment every second until the first client connects.
    Routine Run();
    /// Every frame: a record once more than a second of real time has passed.
    void Tick();
    void Report();
    void ResetTimers();
    /// Drops every reservation with that id, then rebuilds the record.
    void RemoveSlotReservation(const Guid& reservationId);
    /// Only the list's part of it.
    static void RemoveReservation(const Guid& reservationId);

    Ticks NoAnyPlayersTimestamp() const { return _noAnyPlayersTimestamp; }

private:
    NetGameServerToMasterServerConnector::GameServerParameters& _gameServerParameters;
    int _playerCount = -1;
    Ticks _noAnyPlayersTimestamp = 0;
    double _lastReportTimestamp = 0;
    /// Looked for again only once it is gone: the search walks every scene.
    Handle<NetMasterServerClient::MasterServerConnection> _link;
};

} // namespace kovar
