#pragma once

// The two drivers of a Connection. Client<T> connects to one host, runs its connection on the stream, and connects
// again after a failure or a drop, within a budget of attempts that counts every attempt of its life; Server<T> accepts
// connections and runs a fresh T on each. Both work on threads of their own and join them when destroyed, which takes
// at most a slice of a blocking wait (about 50 ms) once they have been disposed.

#include "engine/sockets/cancellation.h"
#include "match/connection/loadbalancing/connection.h"
#include "match/connection/loadbalancing/network_tcp.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kovar {

namespace NetTransport {

/// Makes the connected client of one attempt, or throws.
using CreateTcpClientFunc = std::function<std::unique_ptr<ITcpClient>(const CancellationToken&)>;

struct ClientOptions {
    /// The pause after a failed attempt; none after a drop.
    int ReconnectDelayMs = 1000;
    /// One attempt more than this is made in all.
    int MaxReconnectAttemp = 10;
    bool AutoReconnect = true;
};

class ClientBase {
public:
    ClientBase(std::shared_ptr<IConnection> connection, CreateTcpClientFunc createTcpClient, ClientOptions options,
               std::string connectionName);
    virtual ~ClientBase();
    ClientBase(const ClientBase&) = delete;
    ClientBase& operator=(const ClientBase&) = delete;

    /// Queued whether or not a stream is up.
    void SendMessage(MessagePtr message);
    /// Stops the client without waiting for its thread. The second call does nothing.
    void Dispose();
    /// Its thread has nothing more to do.
    bool IsStopped() const { return _stopped.load(std::memory_order_acquire); }

    /// Called on the client's thread when it gives up: after a failed last attempt, and also when the attempts have
    /// run out on drops, for a request may still be waiting for its answer. Set it before the first failure can come,
    /// and clear it before Dispose if a failure caused by the disposal is of no interest.
    void SetOnConnectionFailed(std::function<void(const Failure&)> handler);

protected:
    IConnection& BaseConnection() const { return *_connection; }

private:
    void ConnectLoop();
    bool AutoRetryNeeded() const;
    void Fail(const Failure& failure);

    std::shared_ptr<IConnection> _connection;
    CreateTcpClientFunc _createTcpClient;
    ClientOptions _options;
    std::string _connectionName;
    CancellationSource _cancellation;
    std::atomic<int> _connectionAttemp = 0;
    std::atomic<bool> _disposed = false;
    std::atomic<bool> _stopped = false;
    std::mutex _handlerMutex;
    std::function<void(const Failure&)> _onConnectionFailed;
    std::thread _worker;
};

template <class T>
class Client : public ClientBase {
public:
    Client(std::shared_ptr<T> connection, CreateTcpClientFunc createTcpClient, ClientOptions options = {})
        : ClientBase(connection, std::move(createTcpClient), options, std::string(TypeId::Of<T>().Name())),
          _typed(std::move(connection)) {}
    Client(std::shared_ptr<T> connection, const std::string& host, std::uint16_t port, ClientOptions options = {})
        : Client(std::move(connection), ConnectTo(host, port), options) {}

    T& Connection() const { return *_typed; }

private:
    static CreateTcpClientFunc ConnectTo(std::string host, std::uint16_t port);

    std::shared_ptr<T> _typed;
};

CreateTcpClientFunc ConnectToHost(std::string host, std::uint16_t port);

template <class T>
CreateTcpClientFunc Client<T>::ConnectTo(std::string host, std::uint16_t port) {
    return ConnectToHost(std::move(host), port);
}

class ServerBase {
public:
    using CreateConnection = std::function<std::shared_ptr<IConnection>()>;

    /// Starts the listener, and is accepting when the constructor returns.
    ServerBase(std::unique_ptr<ITcpListener> listener, CreateConnection createConnection, std::string connectionName);
    virtual ~ServerBase();
    ServerBase(const ServerBase&) = delete;
    ServerBase& operator=(const ServerBase&) = delete;

    std::uint16_t Port() const;

private:
    void StartListener();
    void HandleDevice(ITcpClient& client);

    std::unique_ptr<ITcpListener> _listener;
    CreateConnection _createConnection;
    std::string _connectionName;
    CancellationSource _cancellation;
    std::mutex _devicesMutex;
    std::list<std::thread> _devices;
    std::thread _acceptor;
};

template <class T>
class Server : public ServerBase {
public:
    /// On every local IPv4 address.
    explicit Server(
        std::uint16_t port, std::function<std::shared_ptr<T>()> create = [] { return std::make_shared<T>(); })
        : ServerBase(
              Listen(port), [create] { return std::shared_ptr<IConnection>(create()); },
              std::string(TypeId::Of<T>().Name())) {}

private:
    static std::unique_ptr<ITcpListener> Listen(std::uint16_t port);
};

std::unique_ptr<ITcpListener> ListenOnEveryAddress(std::uint16_t port);

template <class T>
std::unique_ptr<ITcpListener> Server<T>::Listen(std::uint16_t port) {
    return ListenOnEveryAddress(port);
}

} // namespace NetTransport
} // namespace kovar
