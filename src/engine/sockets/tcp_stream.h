#pragma once

// Blocking TCP for worker threads. Every wait is cut into short slices that look at a CancellationToken, so that a
// worker notices a cancellation within about 50 ms and can always be joined. One thread may read while another writes.

#include "engine/sockets/cancellation.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kovar {

/// A socket that failed: refused, unreachable, reset, closed by the peer, or an address that does not resolve.
class SocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TcpStream {
public:
    /// Resolves `host` and connects. Throws SocketError, or OperationCancelled.
    static std::unique_ptr<TcpStream> Connect(const std::string& host, std::uint16_t port,
                                              const CancellationToken& cancel = {}, float timeoutSeconds = 20);

    ~TcpStream();
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    /// At least one byte into `buffer`. Throws SocketError when the peer has closed the stream.
    std::size_t ReadSome(char* buffer, std::size_t size, const CancellationToken& cancel);
    void WriteAll(std::string_view bytes, const CancellationToken& cancel);
    /// Ends both directions; a blocked reader or writer on another thread fails at its next slice.
    void Close();

    /// The peer's IPv4 or IPv6 address as text.
    const std::string& RemoteIp() const { return _remoteIp; }

private:
    friend class TcpListener;
    struct Socket;
    explicit TcpStream(std::unique_ptr<Socket> socket);

    std::unique_ptr<Socket> _socket;
    std::string _remoteIp;
};

class TcpListener {
public:
    /// Listening on `address` ("0.0.0.0", "127.0.0.1") when it returns; port 0 picks one. Throws SocketError.
    TcpListener(const std::string& address, std::uint16_t port);
    ~TcpListener();

    std::uint16_t Port() const;
    /// The next incoming connection. Throws OperationCancelled or SocketError.
    std::unique_ptr<TcpStream> Accept(const CancellationToken& cancel);
    void Stop();

private:
    struct Acceptor;
    std::unique_ptr<Acceptor> _acceptor;
};

} // namespace kovar
