/*
 * Ties a game server to its master server: it waits for its parameters, reports its state every
 * three seconds, and answers slot requests and the shutdown order. Messages from the master arrive
 * in ProcessMessage, which works on a Shared object held per engine. The component meets it there:
 * Update publishes the active scene for the answers and polls the flag that a shutdown order
 * raises. The derived NetMasterServerConnection runs only on a dedicated server and supplies the
 * player count.
 */
#include "match/connection/master/master_server_connection.h"

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/net/network.h"
#include "engine/scene/engine.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/scenes.h"
#include "match/connection/game_server_parameters.h"
#include "match/connection/net_headless_utils.h"

namespace kovar {
namespace NetMasterServerClient {

using namespace MasterServerProtocol;
using NetGameServerToMasterServerConnector::GameServerParameters;

namespace {

const PerEngine<std::shared_ptr<MasterServerConnectionImplementation::Shared>> ProcessShared;

} // namespace

MasterServerConnectionImplementation::MasterServerConnectionImplementation(
    std::shared_ptr<Shared> shared, std::shared_ptr<const GameServerParameters> parameters)
    : _shared(std::move(shared)), _gameServerParameters(std::move(parameters)) {}

const std::shared_ptr<MasterServerConnectionImplementation::Shared>& MasterServerConnectionImplementation::Process() {
    // Each engine's pointer starts out null and is filled on first use.
    if (!*ProcessShared) {
        *ProcessShared = std::make_shared<Shared>();
    }
    return *ProcessShared;
}

int MasterServerConnectionImplementation::ReservedSlotsCount() {
    const auto& shared = Process();
    const std::scoped_lock lock(shared->ReservedSlotsLock);
    return static_cast<int>(shared->ReservedSlots.size());
}

void MasterServerConnectionImplementation::ProcessMessage(const MessagePtr& message) {
    if (std::dynamic_pointer_cast<ShutdownServer>(message)) {
        // Only raises a flag; quitting is left to CheckAndProcessExit, called from Update.
        _shared->TimeToLeave.store(true);
        return;
    }
    if (!std::dynamic_pointer_cast<ReserveSlotRequest>(message)) {
        return;
    }
    try {
        // A parameter that is not set makes value() throw, and then no answer goes out: the error
        // is logged and passed on to the caller.
        const int limit = _gameServerParameters->MaxConnections.value();
        const int externalPort = _gameServerParameters->GameServerExternalPort.value();
        // Held from the count to the push_back, so that two requests cannot both take the last
        // slot.
        const std::scoped_lock lock(_shared->ReservedSlotsLock);
        const auto reserved = static_cast<int>(_shared->ReservedSlots.size());
        const int players = _shared->GetPlayerCount ? _shared->GetPlayerCount() : 0;
        Console::Info("Reserved slots: {}, player limit: {}, connections: {}", reserved, limit, players);
        auto answer = std::make_shared<ReserveSlotResponse>();
        // Repeats the request's id, replacing the fresh one that the answer was made with.
        answer->MessageId = message->MessageId;
        // Reservations count like players. With a limit of 10, 7 players and 2 reservations, 9 <
        // 10 grants a slot; the next request finds 10 and is sent a refusal, with Succeed still
        // false.
        if (reserved + players < limit) {
            const Guid slot = Guid::New();
            _shared->ReservedSlots.push_back({slot, SystemClock().UtcNow()});
            answer->Succeed = true;
            answer->JoinInfo =
                JoinInfo{_gameServerParameters->GameServerIpAddress, externalPort, slot, _shared->ActiveScene};
        }
        SendMessage(answer);
    } catch (const std::exception& error) {
        Console::Error("MasterServerConnectionImplementation: exception: {}", error.what());
        throw;
    }
}

void MasterServerConnection::Wake() {
    BuildUp();
    Object().MakePersistent();
}

void MasterServerConnection::Start() {
    StartRoutine(WaitForParameters());
}

Routine MasterServerConnection::WaitForParameters() {
    Console::Info("MasterServerConnection: Start waiting for parameters");
    for (;;) {
        const GameServerParameters& parameters = *_gameServerParameters;
        // The parameters may become known in different frames, so nothing is copied until the id,
        // the address and the port are all there.
        if (parameters.GameServerId && !parameters.MasterIpAddress.empty() && parameters.MasterPort) {
            Console::Info("MasterServerConnection: parameters received");
            _gameServerId = *parameters.GameServerId;
            IPAddress = parameters.MasterIpAddress;
            Port = *parameters.MasterPort;
            co_return;
        }
        co_await NextFrame{};
    }
}

Routine MasterServerConnection::ReportLoop() {
    for (;;) {
        // The wait comes before the check, so a removal made during these three seconds stops the
        // report that would have followed.
        co_await WaitRealSeconds{3};
        if (_serverRemovedFromMaster) {
            co_return;
        }
        std::optional<GameServerStateReport> copy = Report();
        // With no report set yet, or no connection, this round is skipped and the loop goes on.
        if (copy && _client) {
            // The id is stamped on the copy, outside the lock; the stored report keeps what
            // SetReport was given.
            copy->GameServerId = _gameServerId;
            _client->SendMessage(std::make_shared<GameServerStateReport>(*copy));
        }
    }
}

void MasterServerConnection::SetReport(const GameServerStateReport& report) {
    const std::scoped_lock lock(_reportLock);
    _report = report;
}

std::optional<GameServerStateReport> MasterServerConnection::Report() const {
    const std::scoped_lock lock(_reportLock);
    return _report;
}

void MasterServerConnection::RemoveGameServerFromMaster() {
    // Set before the connection is looked at, so reporting ends even when the removal cannot be
    // sent.
    _serverRemovedFromMaster = true;
    if (!_client) {
        Console::Warning("Can't remove game server from master - I don't have connection to master.");
        return;
    }
    auto removal = std::make_shared<MasterServerProtocol::RemoveGameServerFromMaster>();
    removal->GameServerId = _gameServerId;
    _client->SendMessage(removal);
}

void MasterServerConnection::Update() {
    // ProcessMessage hands this name out as the Map of a granted slot.
    MasterServerConnectionImplementation::Process()->ActiveScene = Scenes::Active().Name();
    CheckAndProcessExit();
}

void MasterServerConnection::CheckAndProcessExit() {
    if (MasterServerConnectionImplementation::TimeToLeave()) {
        Engine::Current().Quit();
    }
}

void MasterServerConnection::OnDestroy() {
    _client.reset();
}

} // namespace NetMasterServerClient

void NetMasterServerConnection::Wake() {
    if (!NetHeadlessUtils::IsDedicatedServer()) {
        // Anywhere but on a dedicated server the object goes away, and returning here skips the
        // base's Wake, which would build it up and make it persistent.
        SetEnabled(false);
        Destroy(Handle<SceneObject>(Object()));
        return;
    }
    // Until this is set, ProcessMessage counts zero players. The lambda captures nothing and asks
    // for the connections at each call.
    NetMasterServerClient::MasterServerConnectionImplementation::Process()->GetPlayerCount = [] {
        return static_cast<int>(net::Network::Current().Connections().size());
    };
    MasterServerConnection::Wake();
}

void NetMasterServerConnection::CheckAndProcessExit() {
    // When working with Agones, a shutdown order from the master does not make this component quit
    // the engine.
    if (!_gameServerParameters->WorkingWithAgones) {
        MasterServerConnection::CheckAndProcessExit();
    }
}

} // namespace kovar
