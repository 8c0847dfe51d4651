/*
 * Drives connections from threads of their own, on the connecting and on the accepting side. A
 * client's worker makes a stream, runs the connection's MainLoop on it and decides from the
 * outcome whether to pause, retry or give up. A server's acceptor starts one thread for each
 * accepted device, and each runs a new connection. On both sides a cancellation source ends the
 * blocking waits, and the destructors cancel before they join.
 */
#include "match/connection/loadbalancing/client.h"

#include "engine/core/console.h"
#include "engine/sockets/tcp_stream.h"

#include <fmt/format.h>

#include <chrono>

namespace kovar::NetTransport {

// The worker starts inside the initializer list. That works because _worker is the last member
// declared, so the mutex, the flags and the cancellation source that ConnectLoop uses already
// exist.
ClientBase::ClientBase(std::shared_ptr<IConnection> connection, CreateTcpClientFunc createTcpClient,
                       ClientOptions options, std::string connectionName)
    : _connection(std::move(connection)), _createTcpClient(std::move(createTcpClient)), _options(options),
      _connectionName(std::move(connectionName)), _worker([this] { ConnectLoop(); }) {}

// Must not run on the worker itself, for instance from the failure handler, since a thread cannot
// join itself.
ClientBase::~ClientBase() {
    Dispose();
    _worker.join();
}

void ClientBase::SendMessage(MessagePtr message) {
    _connection->SendMessage(std::move(message));
}

void ClientBase::Dispose() {
    if (!_disposed.exchange(true)) {
        _cancellation.Cancel();
    }
}

void ClientBase::SetOnConnectionFailed(std::function<void(const Failure&)> handler) {
    const std::scoped_lock lock(_handlerMutex);
    _onConnectionFailed = std::move(handler);
}

// The count already includes the attempt that has just ended. With a maximum of 10, the check
// after attempt 10 still allows another, and the check after attempt 11 refuses.
bool ClientBase::AutoRetryNeeded() const {
    return _options.AutoReconnect && !_cancellation.IsCancelled() &&
           _connectionAttemp.load() <= _options.MaxReconnectAttemp;
}

void ClientBase::Fail(const Failure& failure) {
    Console::Error("Failed to connect: {}", failure.Message);
    std::function<void(const Failure&)> handler;
    {
        const std::scoped_lock lock(_handlerMutex);
        // The handler is copied and called outside the lock, so it may call SetOnConnectionFailed
        // itself. A copy taken just before the handler is cleared still runs.
        handler = _onConnectionFailed;
    }
    if (handler) {
        handler(failure);
    }
}

void ClientBase::ConnectLoop() {
    const CancellationToken cancel = _cancellation.Token();
    for (;;) {
        ++_connectionAttemp;
        std::exception_ptr failure;
        try {
            const std::unique_ptr<ITcpClient> client = _createTcpClient(cancel);
            // Set before MainLoop, which reads the token once as it starts.
            _connection->SetCancellation(cancel);
            _connection->MainLoop(client->GetStream());
            client->GetStream().Close();
        } catch (...) {
            failure = std::current_exception();
        }
        // A lost stream makes MainLoop return normally, so a failure here is a connect that threw,
        // a cancellation, or a throw from the connection's established or lost step.
        if (failure) {
            const std::string message = Describe(failure);
            Console::Warning("Client<{}> disconnected: {}", _connectionName, message);
            if (cancel.IsCancelled()) {
                break; // disposed by its owner, who asked for the end
            }
            if (!AutoRetryNeeded()) {
                Fail({message, message});
                break;
            }
            // The pause looks at the cancellation, so that a disposed client is joined at once.
            for (int waited = 0; waited < _options.ReconnectDelayMs && !cancel.IsCancelled(); waited += 10) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        // Reached after a clean end and after the pause. A drop goes straight to the next attempt,
        // and only a drop that used up the budget is reported here, because a failed last attempt
        // has already called Fail above.
        if (!AutoRetryNeeded()) {
            if (!failure && _options.AutoReconnect && !cancel.IsCancelled()) {
                Fail({"The connection kept dropping and no attempts are left", "Connection lost"});
            }
            break;
        }
    }
    // The last act of the thread: an owner that sees IsStopped can destroy the client with hardly
    // any wait in join.
    _stopped.store(true, std::memory_order_release);
}

CreateTcpClientFunc ConnectToHost(std::string host, std::uint16_t port) {
    return [host = std::move(host), port](const CancellationToken& cancel) -> std::unique_ptr<ITcpClient> {
        return std::make_unique<NetworkTcpClient>(host, port, cancel);
    };
}

ServerBase::ServerBase(std::unique_ptr<ITcpListener> listener, CreateConnection createConnection,
                       std::string connectionName)
    : _listener(std::move(listener)), _createConnection(std::move(createConnection)),
      _connectionName(std::move(connectionName)) {
    // The listener starts before the thread exists, so a throw from Start leaves no running thread
    // behind.
    _listener->Start();
    _acceptor = std::thread([this] { StartListener(); });
}

ServerBase::~ServerBase() {
    _listener->Stop();
    _cancellation.Cancel();
    // The acceptor is joined first because it is what adds to _devices; after that the list can no
    // longer grow while it is being joined.
    _acceptor.join();
    const std::scoped_lock lock(_devicesMutex);
    for (std::thread& device : _devices) {
        device.join();
    }
}

std::uint16_t ServerBase::Port() const {
    return _listener->Port();
}

void ServerBase::StartListener() {
    const CancellationToken cancel = _cancellation.Token();
    while (!cancel.IsCancelled()) {
        try {
            // Accepting happens outside the lock, which covers just the insertion into the list.
            auto client = _listener->AcceptTcpClientAsync(cancel);
            const std::scoped_lock lock(_devicesMutex);
            _devices.emplace_back(
                [this, device = std::shared_ptr<ITcpClient>(std::move(client))] { HandleDevice(*device); });
        } catch (const SocketError& error) {
            if (!cancel.IsCancelled()) {
                fmt::print("SocketException: {}\n", error.what());
            }
            _listener->Stop();
            return;
        } catch (...) {
            return;
        }
    }
}

void ServerBase::HandleDevice(ITcpClient& client) {
    // Nothing may escape from here, as an exception that leaves a thread's function terminates the
    // process. A cancellation at shutdown also ends in this handler.
    try {
        const std::shared_ptr<IConnection> connection = _createConnection();
        connection->SetCancellation(_cancellation.Token());
        connection->SetRemoteIP(client.RemoteIP());
        connection->MainLoop(client.GetStream());
    } catch (...) {
        fmt::print("Server<{}> disconnected: {}\n", _connectionName, Describe(std::current_exception()));
    }
    client.GetStream().Close();
}

std::unique_ptr<ITcpListener> ListenOnEveryAddress(std::uint16_t port) {
    return std::make_unique<NetworkTcpListener>("0.0.0.0", port);
}

} // namespace kovar::NetTransport
