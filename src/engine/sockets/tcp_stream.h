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

enum class AddressFamily { Any, V4, V6 };

class TcpStream {
public:
    /// Resolves `host` to addresses of the family and connects. Throws SocketError, or OperationCancelled.
    static std::unique_ptr<TcpStream> Connect(const std::string& host, std::uint16_t port,
                                              const CancellationToken& cancel = {}, float timeoutSeconds = 20,
                                              AddressFamily family = AddressFamily::Any);

    ~TcpStream();
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    /// At least one byte into `buffer`. Throws SocketError when the peer has closed the stream.
    std::size_t ReadSome(char* buffer, std::size_t size, const CancellationToken& cancel);
    void WriteAll(std::string_view bytes, const CancellationToken& cancel);
    /// Ends both directions; a blocked reader or writer on another thread fails at its next slice.
    void Close();
    bool IsOpen() const;

    // For a reader that polls from its own loop and must never wait for bytes that have not come.
    /// Whether a read would find bytes (or the end of the stream) within the time. Throws SocketError.
    bool PollReadable(int milliseconds);
    /// The bytes that have arrived and not been read.
    std::size_t Available() const;
    /// Up to `size` of the bytes that have arrived, without waiting: 0 when the peer has closed, or when nothing has
    /// arrived. Throws SocketError.
    std::size_t ReadAvailable(char* buffer, std::size_t size);
    /// For small records that must leave at once: no send coalescing, keep-alive, no lingering at close.
    void TuneForMessages();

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
