#pragma once

// The dedicated server's side of the master service, which reserves player slots, collects each server's state and
// orders a server to shut down. The link waits for the master's address, port and the server's id and keeps the
// latest state report, but opens no connection: no report, removal or reservation answer reaches a master. What does
// run is the process-wide leave flag and reservation list, and the quit once the flag is set.

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "match/connection/loadbalancing/client.h"
#include "match/connection/loadbalancing/master_server_protocol.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kovar {

namespace NetGameServerToMasterServerConnector {
class GameServerParameters;
}

namespace NetMasterServerClient {

/// Answers the master's orders: a shutdown sets the leave flag, a slot reservation is granted while reservations and
/// players stay below the player limit.
class MasterServerConnectionImplementation : public NetTransport::Connection {
public:
    /// What the main thread and a link's thread share. The list's lock is re-entrant, since the count is read again by
    /// a holder.
    struct Shared {
        std::recursive_mutex ReservedSlotsLock;
        std::vector<MasterServerProtocol::SlotReservation> ReservedSlots;
        std::atomic<bool> TimeToLeave = false;
        std::function<int()> GetPlayerCount;
        /// The active scene's name, kept up to date by the main thread for the reservations' answers.
        std::string ActiveScene;
    };

    /// `parameters` is a copy taken on the main thread.
    MasterServerConnectionImplementation(
        std::shared_ptr<Shared> shared,
        std::shared_ptr<const NetGameServerToMasterServerConnector::GameServerParameters> parameters);

    /// This process's; on the main thread.
    static const std::shared_ptr<Shared>& Process();
    static bool TimeToLeave() { return Process()->TimeToLeave.load(); }
    static void SetTimeToLeave() { Process()->TimeToLeave.store(true); }
    static int ReservedSlotsCount();

protected:
    void ProcessMessage(const MasterServerProtocol::MessagePtr& message) override;

private:
    std::shared_ptr<Shared> _shared;
    std::shared_ptr<const NetGameServerToMasterServerConnector::GameServerParameters> _gameServerParameters;
};

class MasterServerConnection : public Component, public Injectable {
public:
    /// The master; the parameters replace both when they come.
    std::string IPAddress = "10.0.0.10";
    int Port = 7777;

    void SetReport(const MasterServerProtocol::GameServerStateReport& report);
    /// The report that a connected link would send next; none before the first.
    std::optional<MasterServerProtocol::GameServerStateReport> Report() const;
    /// Called at the end of a match. Without a connection it only warns.
    void RemoveGameServerFromMaster();
    const Guid& GameServerId() const { return _gameServerId; }

protected:
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// Quits the program once the leave flag is set.
    virtual void CheckAndProcessExit();

    Dependency<NetGameServerToMasterServerConnector::GameServerParameters> _gameServerParameters{this};

private:
    Routine WaitForParameters();
    /// What a connected link runs: a copy of the latest report every 3 s of real time.
    Routine ReportLoop();

    Guid _gameServerId;
    mutable std::mutex _reportLock;
    std::optional<MasterServerProtocol::GameServerStateReport> _report;
    bool _serverRemovedFromMaster = false;
    std::unique_ptr<NetTransport::Client<MasterServerConnectionImplementation>> _client;
};

} // namespace NetMasterServerClient

/// The scene's master link: only on a dedicated server, where it counts the match's connections as players.
class NetMasterServerConnection : public NetMasterServerClient::MasterServerConnection {
protected:
    void Wake() override;
    void CheckAndProcessExit() override;
};

} // namespace kovar
