#pragma once

#include "engine/core/date_time.h"
#include "match/connection/messaging/message.h"
#include "sharedlogic/server_shared/collections.h"

#include <atomic>
#include <mutex>

namespace kovar {
class TcpStream;
}

namespace kovar::Messaging {

/// What a message connection needs of its socket. TcpStream is the real one; tests and the fuzzer bring their own.
class IMessageSocket {
public:
    virtual ~IMessageSocket() = default;
    virtual bool IsConnected() const = 0;
    /// Bytes that have arrived and not been read.
    virtual std::size_t Available() const = 0;
    /// Up to `into.size()` of them, without waiting; 0 when the peer has closed. Throws on a failure.
    virtual std::size_t Receive(std::span<std::uint8_t> into) = 0;
    /// All of it, in one go. Throws on a failure.
    virtual void Send(ByteView bytes) = 0;
    virtual void Close() = 0;
};

std::shared_ptr<IMessageSocket> MessageSocketOver(std::shared_ptr<TcpStream> stream);

/// Frames on one connected socket, for as long as it lasts. It never waits for bytes that have not arrived: a read
/// takes what has come of at most one header and one body, and a frame may come in pieces of any size, its header
/// too. Bytes that cannot be a frame, a socket failure or a peer that has closed make it invalid for good; its owner
/// then makes a new one for the next connection. Several threads may send at once.
class SocketContext {
public:
    static constexpr std::size_t MaxSize = Messaging::MaxSize;

    struct Statistics {
        std::atomic<std::uint64_t> BytesReceived{0};
        std::atomic<std::uint64_t> BytesSent{0};
        std::atomic<std::uint64_t> Errors{0};
    };

    explicit SocketContext(std::shared_ptr<IMessageSocket> socket);
    SocketContext(const SocketContext&) = delete;
    SocketContext& operator=(const SocketContext&) = delete;

    /// The bytes written, header and body, or 0 when nothing was.
    std::size_t SendMessage(const Message& message);
    /// A whole record, or the empty record while a frame is incomplete. `bytesRead` is the frame's length once it
    /// completes, else 0. Call it only once the socket was seen readable: a read that finds nothing takes the peer
    /// for closed.
    Message ReadMessage(std::size_t& bytesRead);
    void Close();

    const std::shared_ptr<IMessageSocket>& Socket() const { return _socket; }
    Ticks LastReadTime() const { return _lastReadTime; }
    bool IsValid() const { return _isValid; }
    /// Tells the process's open sockets apart.
    int Id() const { return _id; }
    const Statistics& Stats() const { return _stats; }

private:
    std::shared_ptr<IMessageSocket> _socket;
    std::atomic<Ticks> _lastReadTime;
    ServerShared::GrowingBuffer<std::uint8_t> _readBuffer{3};
    ServerShared::GrowingBuffer<std::uint8_t> _writeBuffer{3};
    /// Body bytes of the frame in progress received so far.
    std::size_t _pos = 0;
    /// Header bytes received so far, while `_messageSize` is 0.
    std::size_t _headerPos = 0;
    std::mutex _readSync;
    std::mutex _writeSync;
    std::size_t _messageSize = 0;
    std::atomic<bool> _isValid{true};
    int _id;
    Statistics _stats;
};

} // namespace kovar::Messaging
