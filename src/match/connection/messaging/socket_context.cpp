/*
 * Cuts a socket's byte stream into message frames and writes messages as frames. A send builds
 * header and body in one buffer and writes them under a lock; a read takes the bytes that have
 * arrived and keeps its place in the frame between calls. Reads and writes have separate locks and
 * buffers, so neither waits for the other. Failures are logged and counted, not thrown, and leave
 * the context invalid, which the owner learns from IsValid.
 */
#include "match/connection/messaging/socket_context.h"

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/sockets/tcp_stream.h"

#include <execinfo.h>
#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

namespace kovar::Messaging {
namespace {

constexpr std::size_t HeaderSize = 3;

// Atomic, since contexts may be made on several threads at once.
std::atomic<int> nextSocketId{1};

Ticks UtcNow() {
    static const SystemClock clock;
    return clock.UtcNow();
}

// Up to 32 frames of the calling thread, one a line; empty when the symbols cannot be had. The
// names lie in one block, so a single free releases them.
std::string CallStack() {
    void* frames[32];
    const int count = ::backtrace(frames, static_cast<int>(std::size(frames)));
    char** names = ::backtrace_symbols(frames, count);
    std::string text;
    for (int i = 0; names && i < count; ++i) {
        text += names[i];
        text += '\n';
    }
    std::free(names); // NOLINT(cppcoreguidelines-no-malloc): backtrace_symbols allocates with malloc
    return text;
}

class TcpMessageSocket final : public IMessageSocket {
public:
    explicit TcpMessageSocket(std::shared_ptr<TcpStream> stream) : _stream(std::move(stream)) {}

    bool IsConnected() const override { return _stream->IsOpen(); }
    std::size_t Available() const override { return _stream->Available(); }
    std::size_t Receive(std::span<std::uint8_t> into) override {
        return _stream->ReadAvailable(reinterpret_cast<char*>(into.data()), into.size());
    }
    void Send(ByteView bytes) override { _stream->WriteAll(AsText(bytes), {}); }
    void Close() override { _stream->Close(); }

private:
    std::shared_ptr<TcpStream> _stream;
};

} // namespace

std::shared_ptr<IMessageSocket> MessageSocketOver(std::shared_ptr<TcpStream> stream) {
    return std::make_shared<TcpMessageSocket>(std::move(stream));
}

SocketContext::SocketContext(std::shared_ptr<IMessageSocket> socket)
    : _socket(std::move(socket)), _lastReadTime(UtcNow()), _id(nextSocketId++) {}

std::size_t SocketContext::SendMessage(const Message& message) {
    if (!_isValid || !_socket->IsConnected()) {
        _isValid = false;
        return 0;
    }
    try {
        // The body is built before the lock is taken, so concurrent senders wait only for each
        // other's copying and writing.
        const Bytes body = WriteBody(message);
        // A longer body would lose its top bits in the header: 16,777,216 would be written as
        // length 0. The throw ends in the catch below, so an oversized message also invalidates
        // the context.
        if (body.size() > MaxSize) {
            throw std::length_error(fmt::format("Message is to big. sz={}, max_sz={}.", body.size(), MaxSize));
        }
        const std::scoped_lock guard(_writeSync);
        std::vector<std::uint8_t>& frame = _writeBuffer.GetBuffer(HeaderSize + body.size());
        // For a body of 70,000 bytes the header is 1, 17, 112: 1 * 65,536 + 17 * 256 + 112.
        frame[0] = static_cast<std::uint8_t>(body.size() >> 16);
        frame[1] = static_cast<std::uint8_t>(body.size() >> 8);
        frame[2] = static_cast<std::uint8_t>(body.size());
        std::ranges::copy(body, frame.begin() + HeaderSize);
        _socket->Send(ByteView(frame).first(HeaderSize + body.size()));
        _stats.BytesSent += HeaderSize + body.size();
        return HeaderSize + body.size();
    } catch (const std::exception& error) {
        ++_stats.Errors;
        Console::Error("Write error. target={}, message type={}, stack={}. {}", _id, message.Type, CallStack(),
                       error.what());
        _isValid = false;
        return 0;
    }
}

// While `_messageSize` is 0 the header is being collected, otherwise the body. Take a body of 10
// bytes whose frame arrives as 2, 5 and 6 bytes: the first call stores 2 header bytes, the second
// completes the header and stores 4 body bytes, the third adds the last 6 and returns the record
// with `bytesRead` 13.
Message SocketContext::ReadMessage(std::size_t& bytesRead) {
    bytesRead = 0;
    const std::scoped_lock guard(_readSync);
    try {
        if (!_isValid) {
            return {};
        }
        // The caller has seen the socket readable: when nothing is there to read, the peer has closed.
        std::size_t available = _socket->Available();
        if (available == 0) {
            _isValid = false;
            return {};
        }
        if (_messageSize == 0) {
            // A header may come in pieces like any other bytes; what has come of it waits at the buffer's start.
            std::vector<std::uint8_t>& header = _readBuffer.GetBuffer(HeaderSize);
            // Never more than the header still lacks, so that no body byte lands in it.
            const std::size_t wanted = std::min(available, HeaderSize - _headerPos);
            const std::size_t received = _socket->Receive(std::span(header).subspan(_headerPos, wanted));
            if (received == 0) {
                _isValid = false;
                return {};
            }
            _headerPos += received;
            available -= received;
            if (_headerPos < HeaderSize) {
                return {};
            }
            _headerPos = 0;
            _messageSize = static_cast<std::size_t>(header[0]) << 16 | static_cast<std::size_t>(header[1]) << 8 |
                           static_cast<std::size_t>(header[2]);
            _pos = 0;
            if (_messageSize == 0) {
                return {}; // a frame of length 0 carries no record
            }
            _readBuffer.EnsureSize(_messageSize, false);
            // Without this return the read below would ask for 0 bytes, get 0 and take the peer
            // for closed.
            if (available == 0) {
                return {}; // the body comes later
            }
        }
        // Bytes beyond this body belong to the next frame and stay in the socket.
        const std::size_t wanted = std::min(available, _messageSize - _pos);
        const std::size_t received = _socket->Receive(_readBuffer.GetSegment(_pos, wanted));
        if (received == 0) {
            _isValid = false;
            return {};
        }
        _pos += received;
        if (_pos != _messageSize) {
            return {};
        }
        // Cleared so that the next call starts on a new header.
        const std::size_t size = std::exchange(_messageSize, 0);
        Message message = ReadBody(_readBuffer.GetSegment(0, size));
        _stats.BytesReceived += size + HeaderSize;
        bytesRead = size + HeaderSize;
        // Moves only when a whole record has been read, not with each piece.
        _lastReadTime = UtcNow();
        return message;
    } catch (const std::exception& error) {
        ++_stats.Errors;
        Console::Error("Read error. {}", error.what());
        _isValid = false;
        return {};
    }
}

// Takes neither lock, so it does not wait for a send or read under way; the context becomes
// invalid even when closing the socket fails.
void SocketContext::Close() {
    try {
        _socket->Close();
    } catch (const std::exception& error) {
        Console::Error("Error on close. {}", error.what());
    }
    _isValid = false;
}

} // namespace kovar::Messaging
