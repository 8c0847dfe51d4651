/*
 * Measures the ping to each configured load balancer and asks the fastest one for a game server.
 * RequestServer retires the previous client and starts a new one, whose thread reports back
 * through two shared, locked objects: the message queue and the failure slot. Update empties both,
 * and it is there that the response callback and OnConnectionFailed are called. Old clients wait
 * in a retired list until their threads have stopped, so that replacing one does not block the
 * caller.
 */
#include "match/connection/loadbalancing/load_balancing_client.h"

#include "engine/core/console.h"
#include "engine/io/json_record.h"
#include "engine/sockets/icmp_ping.h"
#include "engine/sockets/tcp_stream.h"
#include "foundation/config/config.h"
#include "match/connection/loadbalancing/client.h"

#include <algorithm>

namespace kovar {

namespace NetGameServerToMasterServerConnector {

void MessageQueue::Push(MasterServerProtocol::MessagePtr message) {
    const std::scoped_lock lock(_mutex);
    _messages.push_back(std::move(message));
}

// An empty optional means that the queue is empty, which keeps that case apart from a queued null
// pointer.
std::optional<MasterServerProtocol::MessagePtr> MessageQueue::Pop() {
    const std::scoped_lock lock(_mutex);
    if (_messages.empty()) {
        return std::nullopt;
    }
    auto message = std::move(_messages.front());
    _messages.pop_front();
    return message;
}

} // namespace NetGameServerToMasterServerConnector

namespace NetMasterServerClient {

using namespace MasterServerProtocol;
using NetGameServerToMasterServerConnector::LoadBalancingConnectionImplementation;

LoadBalancingClient::LoadBalancingClient()
    : _messages(std::make_shared<NetGameServerToMasterServerConnector::MessageQueue>()),
      _connectionException(std::make_shared<FailureSlot>()) {}

LoadBalancingClient::~LoadBalancingClient() = default;

void LoadBalancingClient::Start() {
    BuildUp();
    for (const std::string& address : _config->LoadBalancingIP) {
        PingOf(address) = Unmeasured;
        StartRoutine(PingServer(address));
    }
}

// Adds the address at the end if it is new, so the entries keep the configured order and an
// address listed twice shares one entry.
int& LoadBalancingClient::PingOf(const std::string& address) {
    const auto found = std::ranges::find(_ipToPing, address, &std::pair<std::string, int>::first);
    return found != _ipToPing.end() ? found->second : _ipToPing.emplace_back(address, Unmeasured).second;
}

// The address is taken by value because the routine lives on after Start's loop has moved to the
// next one.
Routine LoadBalancingClient::PingServer(std::string address) {
    PingOf(address) = Unmeasured;
    int sum = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Lives in the routine's frame during the wait, which keeps the reference in the condition
        // valid. The three pings run one after another.
        const IcmpPing ping(address);
        co_await WaitUntil{[&ping] { return ping.IsDone(); }};
        // A ping that could not be sent or was not answered leaves the balancer unmeasured, never fast.
        if (!ping.Milliseconds()) {
            Console::Info("Resulting ping to {} is unknown: {}", address, ping.Error());
            co_return;
        }
        sum += *ping.Milliseconds();
    }
    // Written only after all three answers, with the fraction dropped: 20, 25 and 31 ms sum to 76
    // and give 25.
    PingOf(address) = sum / 3;
    Console::Info("Resulting ping to {} is {} ms", address, PingOf(address));
}

std::optional<std::pair<std::string, int>> LoadBalancingClient::FastestServer() const {
    // Among equal pings the first entry wins, so while nothing has been measured the first
    // configured address is chosen. An empty list gives none.
    const auto fastest = std::ranges::min_element(_ipToPing, {}, &std::pair<std::string, int>::second);
    return fastest == _ipToPing.end() ? std::nullopt : std::optional(*fastest);
}

bool LoadBalancingClient::IsConnectionGood() const {
    const auto fastest = FastestServer();
    return fastest && fastest->second < MaxPing;
}

void LoadBalancingClient::RequestServer(OnResponse onResponse,
                                        std::shared_ptr<MasterServerProtocol::RequestServer> request) {
    // Comes first so that the old client can no longer report a failure that would be taken for
    // one of the new request.
    CleanUpClient();
    const auto fastest = FastestServer();
    _onResponse = std::move(onResponse);
    _requestServer = std::move(request);
    _answered = false;

    auto connection = std::make_shared<LoadBalancingConnectionImplementation>(_messages);
    // Without an address the factory throws on each attempt, so this case takes the same path as
    // an unreachable balancer. With the default options that means 11 attempts with ten pauses of
    // one second, and the failure arrives after about ten seconds.
    NetTransport::CreateTcpClientFunc connect =
        fastest ? NetTransport::ConnectToHost(fastest->first, static_cast<std::uint16_t>(Port))
                : NetTransport::CreateTcpClientFunc(
                      [](const CancellationToken&) -> std::unique_ptr<NetTransport::ITcpClient> {
                          throw std::runtime_error("No load balancer is configured");
                      });
    _client = std::make_unique<NetTransport::Client<LoadBalancingConnectionImplementation>>(connection, connect);
    // Runs on the client's thread, so it only fills the slot and leaves the reaction to Update. It
    // holds the slot itself and not this object.
    _client->SetOnConnectionFailed(
        [slot = _connectionException](const NetTransport::Failure& failure) { ConnectionFailed(*slot, failure); });
    // The record waits in the connection's outbox until a stream is up.
    SendRequestServer();
}

void LoadBalancingClient::SendRequestServer() {
    _client->SendMessage(_requestServer);
}

void LoadBalancingClient::ConnectionFailed(FailureSlot& slot, const NetTransport::Failure& failure) {
    const std::scoped_lock lock(slot.Mutex);
    slot.Failure = failure;
}

void LoadBalancingClient::Update() {
    // Destroying a client joins its thread, so only those whose thread has finished are dropped
    // here.
    std::erase_if(_retired, [](const auto& client) { return client->IsStopped(); });

    while (auto message = _messages->Pop()) {
        const MessagePtr& record = *message;
        Console::Info("{}", ToJson(std::as_const(*record).Value()));
        if (const auto response = std::dynamic_pointer_cast<RequestServerResponse>(record)) {
            _answered = true;
            if (_onResponse) {
                _onResponse(response);
            }
        } else if (const auto error = std::dynamic_pointer_cast<Error>(record)) {
            AbortConnection({"The load balancer could not give a server", ErrorCodeName(error->Code)});
        }
    }

    // Looked at after the messages, so that an answer queued ahead of a drop is counted first and
    // the drop is then no failure of the request. The failure is moved out under the lock and
    // handled without it, because CleanUpClient locks the same mutex.
    std::optional<NetTransport::Failure> failure;
    {
        const std::scoped_lock lock(_connectionException->Mutex);
        failure = std::exchange(_connectionException->Failure, std::nullopt);
    }
    if (failure && _client) {
        if (_answered) {
            // The player is already on the way to the server that was given.
            Console::Warning("The load balancer's connection has ended: {}", failure->Message);
            CleanUpClient();
        } else {
            AbortConnection(*failure);
        }
    }
}

void LoadBalancingClient::AbortConnection(const NetTransport::Failure& failure) {
    Console::Error("Something went really wrong: {}", failure.Message);
    // The client is retired before the event is raised, so a listener that requests a server again
    // does not have its new client cleaned up here.
    CleanUpClient();
    OnConnectionFailed.Raise(failure);
}

void LoadBalancingClient::CleanUpClient() {
    if (_client) {
        // The handler is cleared before Dispose, so that the end caused here is not reported, and
        // the client is moved to the retired list because destroying it at once would wait for its
        // thread.
        _client->SetOnConnectionFailed(nullptr);
        _client->Dispose();
        _retired.push_back(std::move(_client));
    }
    // A failure that the old connection had already reported must not abort the next request.
    const std::scoped_lock lock(_connectionException->Mutex);
    _connectionException->Failure.reset();
}

void LoadBalancingClient::OnDestroy() {
    // The client is only told to stop; the join follows when the retired list is destroyed with
    // this object.
    CleanUpClient();
}

} // namespace NetMasterServerClient
} // namespace kovar
