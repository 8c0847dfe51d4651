#pragma once

// The sockets that the message drivers use, behind small interfaces: a connected client, and a listener that hands
// over each connection it accepts. Both are blocking, for the drivers' worker threads, and look at a
// CancellationToken while they wait.

#include "engine/sockets/tcp_stream.h"

#include <memory>
#include <string>

namespace kovar::NetTransport {

/// One connected socket. Closed when destroyed.
class ITcpClient {
public:
    virtual ~ITcpClient() = default;
    virtual TcpStream& GetStream() = 0;
    /// The peer's address as text.
    virtual std::string RemoteIP() const = 0;
};

class ITcpListener {
public:
    virtual ~ITcpListener() = default;
    /// Listening when it returns. Throws SocketError when the port cannot be had.
    virtual void Start() = 0;
    /// A waiting accept fails at its next slice.
    virtual void Stop() = 0;
    /// Blocks until the next incoming connection. Throws OperationCancelled or SocketError.
    virtual std::unique_ptr<ITcpClient> AcceptTcpClientAsync(const CancellationToken& cancel) = 0;
    /// Once started; 0 before.
    virtual std::uint16_t Port() const = 0;
};

class NetworkTcpClient final : public ITcpClient {
public:
    /// Resolves the host and connects. Throws SocketError, or OperationCancelled.
    NetworkTcpClient(const std::string& host, std::uint16_t port, const CancellationToken& cancel = {});
    explicit NetworkTcpClient(std::unique_ptr<TcpStream> implementation);
    ~NetworkTcpClient() override;
    NetworkTcpClient(const NetworkTcpClient&) = delete;
    NetworkTcpClient& operator=(const NetworkTcpClient&) = delete;

    TcpStream& GetStream() override { return *_implementation; }
    std::string RemoteIP() const override { return _implementation->RemoteIp(); }

private:
    std::unique_ptr<TcpStream> _implementation;
};

class NetworkTcpListener final : public ITcpListener {
public:
    /// On `address` ("0.0.0.0", "127.0.0.1"); port 0 picks one. Nothing listens before Start.
    NetworkTcpListener(std::string address, std::uint16_t port);

    void Start() override;
    void Stop() override;
    std::unique_ptr<ITcpClient> AcceptTcpClientAsync(const CancellationToken& cancel) override;
    std::uint16_t Port() const override;

private:
    std::string _address;
    std::uint16_t _port;
    std::unique_ptr<TcpListener> _implementation;
};

} // namespace kovar::NetTransport
