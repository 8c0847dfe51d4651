#pragma once

// The client's road to a public game server. At start it measures the ICMP ping of every configured load balancer;
// RequestServer then connects to the fastest of them, sends the request and hands each RequestServerResponse to the
// caller on the main thread. A final failure, an Error answer included, is raised once as OnConnectionFailed and leaves
// no connection open. An Error is not sent again: the player has been told by then.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "match/connection/loadbalancing/connection.h"

#include <climits>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kovar {

class Config;
namespace NetTransport {
class ClientBase;
}

namespace NetGameServerToMasterServerConnector {

/// Received records, from the connection's thread to the main thread.
class MessageQueue {
public:
    void Push(MasterServerProtocol::MessagePtr message);
    std::optional<MasterServerProtocol::MessagePtr> Pop();

private:
    std::mutex _mutex;
    std::deque<MasterServerProtocol::MessagePtr> _messages;
};

class LoadBalancingConnectionImplementation : public NetTransport::Connection {
public:
    explicit LoadBalancingConnectionImplementation(std::shared_ptr<MessageQueue> messages)
        : _messages(std::move(messages)) {}

protected:
    void ProcessMessage(const MasterServerProtocol::MessagePtr& message) override { _messages->Push(message); }

private:
    std::shared_ptr<MessageQueue> _messages;
};

} // namespace NetGameServerToMasterServerConnector

namespace NetMasterServerClient {

class LoadBalancingClient : public Component, public Injectable {
public:
    /// A ping still being measured, or one that could not be measured.
    static constexpr int Unmeasured = INT_MAX;

    using OnResponse = std::function<void(const MasterServerProtocol::MessagePtr&)>;

    LoadBalancingClient();
    ~LoadBalancingClient() override;

    /// On the main thread, once per failed request.
    Event<const NetTransport::Failure&> OnConnectionFailed;

    /// A template may set these.
    int Port = 9998;
    int MaxPing = 150;

    /// The fastest balancer answers in under MaxPing.
    bool IsConnectionGood() const;
    /// The smallest ping, the earliest listed among equals; none with no balancers.
    std::optional<std::pair<std::string, int>> FastestServer() const;
    /// Mean milliseconds by address, in the configured order.
    const std::vector<std::pair<std::string, int>>& IpToPing() const { return _ipToPing; }

    /// Closes an earlier request's connection, then connects to the fastest balancer and sends `request`.
    void RequestServer(OnResponse onResponse, std::shared_ptr<MasterServerProtocol::RequestServer> request);
    /// True while a request's connection is held.
    bool HasConnection() const { return _client != nullptr; }

private:
    /// Before the networking starter, whose first request needs the addresses in the table.
    int ExecutionOrder() const override { return -1; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Routine PingServer(std::string address);
    void AbortConnection(const NetTransport::Failure& failure);
    void CleanUpClient();
    /// The request waits in the connection's outbox until the connection is up.
    void SendRequestServer();
    int& PingOf(const std::string& address);

    Dependency<Config> _config{this};
    std::shared_ptr<NetGameServerToMasterServerConnector::MessageQueue> _messages;
    std::unique_ptr<NetTransport::ClientBase> _client;
    /// Disposed clients, kept until their threads have ended so that no frame waits for one.
    std::vector<std::unique_ptr<NetTransport::ClientBase>> _retired;
    OnResponse _onResponse;
    std::shared_ptr<MasterServerProtocol::RequestServer> _requestServer;
    bool _answered = false;

    struct FailureSlot {
        std::mutex Mutex;
        std::optional<NetTransport::Failure> Failure;
    };
    std::shared_ptr<FailureSlot> _connectionException;
    /// On the client's worker thread, when it gives up: only keeps the failure for the next frame. It takes the slot
    /// and not this object, which a retired client's thread may outlive.
    static void ConnectionFailed(FailureSlot& slot, const NetTransport::Failure& failure);
    std::vector<std::pair<std::string, int>> _ipToPing;
};

} // namespace NetMasterServerClient
} // namespace kovar
