/*
 * Wraps asio sockets for threads that block, but does the waiting with poll instead of running an
 * io_context. ReadSome, WriteAll and Accept share one pattern: WaitFor sleeps until the descriptor
 * is ready, then a non-blocking call is tried, and a call that would block goes back to waiting.
 * Close and Stop set an atomic flag and shut the socket down, which makes WaitFor throw on the
 * waiting thread. PollReadable, Available and ReadAvailable go round WaitFor and take no token.
 */
#include "engine/sockets/tcp_stream.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace kovar {
namespace {

constexpr int SliceMilliseconds = 50;

std::string Describe(const asio::error_code& error) {
    return error.message();
}

/// Waits for `events` on `handle` in slices. False when the time ran out.
bool WaitFor(int handle, short events, const CancellationToken& cancel, const std::atomic<bool>* closed,
             int timeoutMilliseconds = -1) {
    // With a negative time-out this lies in the past, but it is then never looked at and the wait
    // has no end. Time is checked after a whole slice: 120 ms with nothing arriving runs out after
    // the third slice, at about 150 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        // Looked at before the descriptor, so a fired token or a closed stream wins over data that
        // is ready.
        if (cancel.IsCancelled()) {
            throw OperationCancelled();
        }
        if (closed && closed->load(std::memory_order_acquire)) {
            throw SocketError("The connection was closed");
        }
        pollfd entry{handle, events, 0};
        const int ready = ::poll(&entry, 1, SliceMilliseconds);
        // Errors and hang-ups count as ready too; the caller learns of them from the call it makes
        // next.
        if (ready > 0) {
            return true;
        }
        // An interrupting signal only cuts the slice short.
        if (ready < 0 && errno != EINTR) {
            throw SocketError(std::strerror(errno));
        }
        if (timeoutMilliseconds >= 0 && std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
    }
}

} // namespace

// Handle is built on Context, so Context must be declared first and destroyed last.
struct TcpStream::Socket {
    asio::io_context Context;
    asio::ip::tcp::socket Handle{Context};
    std::atomic<bool> Closed = false;
};

TcpStream::TcpStream(std::unique_ptr<Socket> socket) : _socket(std::move(socket)) {
    asio::error_code error;
    const auto remote = _socket->Handle.remote_endpoint(error);
    // A peer that is already gone leaves the address empty instead of failing the constructor.
    _remoteIp = error ? std::string() : remote.address().to_string();
    // Accepted sockets get their non-blocking mode here. Without it a recv or send after a
    // misleading wake-up could hang where neither token nor flag is seen.
    _socket->Handle.non_blocking(true, error);
}

TcpStream::~TcpStream() = default;

std::unique_ptr<TcpStream> TcpStream::Connect(const std::string& host, std::uint16_t port,
                                              const CancellationToken& cancel, float timeoutSeconds,
                                              AddressFamily family) {
    auto socket = std::make_unique<Socket>();
    asio::error_code error;
    asio::ip::tcp::resolver resolver(socket->Context);
    const auto endpoints =
        resolver.resolve(host, std::to_string(port), asio::ip::resolver_base::numeric_service, error);
    if (error) {
        throw SocketError("Cannot resolve " + host + ": " + Describe(error));
    }
    // Stays as it is when the family filter skips all the addresses; otherwise the last failure is
    // the one reported.
    std::string lastError = "No address for " + host;
    for (const auto& entry : endpoints) {
        const bool isV4 = entry.endpoint().address().is_v4();
        if ((family == AddressFamily::V4 && !isV4) || (family == AddressFamily::V6 && isV4)) {
            continue;
        }
        auto& handle = socket->Handle;
        // One Socket serves all attempts, so what a failed one left behind is closed before the
        // next opens with its own protocol.
        handle.close(error);
        handle.open(entry.endpoint().protocol(), error);
        if (error) {
            lastError = Describe(error);
            continue;
        }
        handle.non_blocking(true, error);
        handle.connect(entry.endpoint(), error);
        if (error == asio::error::in_progress || error == asio::error::would_block) {
            if (!WaitFor(handle.native_handle(), POLLOUT, cancel, nullptr, static_cast<int>(timeoutSeconds * 1000))) {
                lastError = "Connecting to " + host + " timed out";
                continue;
            }
            // A refused connection makes the socket writable as well, so only SO_ERROR tells
            // success, as 0, from failure.
            int code = 0;
            socklen_t length = sizeof code;
            ::getsockopt(handle.native_handle(), SOL_SOCKET, SO_ERROR, &code, &length);
            error = asio::error_code(code, asio::system_category());
        }
        if (!error) {
            return std::unique_ptr<TcpStream>(new TcpStream(std::move(socket)));
        }
        lastError = Describe(error);
    }
    throw SocketError(lastError);
}

// The size must be above zero, since a recv result of 0 is taken for the end of the stream.
std::size_t TcpStream::ReadSome(char* buffer, std::size_t size, const CancellationToken& cancel) {
    const int handle = _socket->Handle.native_handle();
    for (;;) {
        WaitFor(handle, POLLIN, cancel, &_socket->Closed);
        const auto count = ::recv(handle, buffer, size, 0);
        if (count > 0) {
            return static_cast<std::size_t>(count);
        }
        if (count == 0) {
            throw SocketError("The peer closed the connection");
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            throw SocketError(std::strerror(errno));
        }
    }
}

// A send may take only part: if 4096 of 10000 bytes go, the view shrinks to the other 5904 and the
// loop waits again. After an exception some of the bytes may already have left. An empty view
// returns without looking at the token.
void TcpStream::WriteAll(std::string_view bytes, const CancellationToken& cancel) {
    const int handle = _socket->Handle.native_handle();
    while (!bytes.empty()) {
        WaitFor(handle, POLLOUT, cancel, &_socket->Closed);
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; by default SIGPIPE
        // would end the process.
        const auto count = ::send(handle, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            throw SocketError(std::strerror(errno));
        }
    }
}

// The descriptor is released only with the stream, so its number cannot be reused under a thread
// that is still polling it. Further calls do nothing.
void TcpStream::Close() {
    // Only the flag and the kernel are touched here, so that another thread may be inside ReadSome or WriteAll.
    if (!_socket->Closed.exchange(true)) {
        ::shutdown(_socket->Handle.native_handle(), SHUT_RDWR);
    }
}

bool TcpStream::IsOpen() const {
    return !_socket->Closed.load(std::memory_order_acquire);
}

bool TcpStream::PollReadable(int milliseconds) {
    if (!IsOpen()) {
        throw SocketError("The connection was closed");
    }
    pollfd entry{_socket->Handle.native_handle(), POLLIN, 0};
    const int ready = ::poll(&entry, 1, milliseconds);
    if (ready < 0 && errno != EINTR) {
        throw SocketError(std::strerror(errno));
    }
    // A hang-up alone is no failure here, because bytes sent before it may still be waiting to be
    // read.
    if (ready > 0 && (entry.revents & (POLLERR | POLLNVAL)) != 0) {
        throw SocketError("The socket failed");
    }
    return ready > 0;
}

std::size_t TcpStream::Available() const {
    int count = 0;
    // A failed query reads as 0, like an empty buffer.
    return ::ioctl(_socket->Handle.native_handle(), FIONREAD, &count) == 0 && count > 0
               ? static_cast<std::size_t>(count)
               : 0;
}

std::size_t TcpStream::ReadAvailable(char* buffer, std::size_t size) {
    const auto count = ::recv(_socket->Handle.native_handle(), buffer, size, MSG_DONTWAIT);
    if (count >= 0) {
        return static_cast<std::size_t>(count);
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        return 0;
    }
    throw SocketError(std::strerror(errno));
}

// Errors are dropped on purpose of the shared variable: an option that is not granted leaves the
// stream usable.
void TcpStream::TuneForMessages() {
    asio::error_code error;
    _socket->Handle.set_option(asio::ip::tcp::no_delay(true), error);
    _socket->Handle.set_option(asio::socket_base::keep_alive(true), error);
    _socket->Handle.set_option(asio::socket_base::linger(false, 0), error);
}

struct TcpListener::Acceptor {
    asio::io_context Context;
    asio::ip::tcp::acceptor Handle{Context};
    std::atomic<bool> Stopped = false;
};

TcpListener::TcpListener(const std::string& address, std::uint16_t port) : _acceptor(std::make_unique<Acceptor>()) {
    asio::error_code error;
    const auto ip = asio::ip::make_address(address, error);
    if (error) {
        throw SocketError("Not an address: " + address);
    }
    const asio::ip::tcp::endpoint endpoint(ip, port);
    auto& handle = _acceptor->Handle;
    // From here each step runs only if the ones before it succeeded, and the first failure that
    // counts is reported once at the end. The result of reuse_address is overwritten by that of
    // bind. That option lets a restarted listener take a port whose old connections are still
    // timing out.
    handle.open(endpoint.protocol(), error);
    if (!error) {
        handle.set_option(asio::socket_base::reuse_address(true), error);
        handle.bind(endpoint, error);
    }
    if (!error) {
        handle.listen(asio::socket_base::max_listen_connections, error);
    }
    if (!error) {
        handle.non_blocking(true, error);
    }
    if (error) {
        throw SocketError("Cannot listen on " + address + ":" + std::to_string(port) + ": " + Describe(error));
    }
}

TcpListener::~TcpListener() = default;

std::uint16_t TcpListener::Port() const {
    asio::error_code error;
    // Asks the socket, so a listener made with port 0 gives the port it was assigned. On failure
    // the endpoint is empty and the port 0.
    return _acceptor->Handle.local_endpoint(error).port();
}

std::unique_ptr<TcpStream> TcpListener::Accept(const CancellationToken& cancel) {
    for (;;) {
        WaitFor(_acceptor->Handle.native_handle(), POLLIN, cancel, &_acceptor->Stopped);
        auto socket = std::make_unique<TcpStream::Socket>();
        asio::error_code error;
        _acceptor->Handle.accept(socket->Handle, error);
        if (!error) {
            return std::unique_ptr<TcpStream>(new TcpStream(std::move(socket)));
        }
        // The connection can vanish between poll and accept; then the loop waits for the next one.
        if (error != asio::error::would_block && error != asio::error::try_again) {
            throw SocketError(Describe(error));
        }
    }
}

// A thread inside Accept gets a SocketError at its next look at the flag.
void TcpListener::Stop() {
    if (!_acceptor->Stopped.exchange(true)) {
        ::shutdown(_acceptor->Handle.native_handle(), SHUT_RDWR);
    }
}

} // namespace kovar
