/*
 * Turns messages into length-prefixed records and cuts an incoming byte stream back into messages.
 * The reader collects bytes in one buffer and keeps an offset to the first unread one. Next moves
 * that offset past one frame per call, so a caller repeats it until nothing comes back.
 */
#include "match/connection/messaging/tcp_message.h"

#include "engine/io/message_pack.h"

#include <fmt/format.h>

namespace kovar::Messaging {

Bytes Frame(const Message& message) {
    const Bytes body = ToMessagePack(message);
    if (body.size() > MaxSize) {
        throw FrameError(fmt::format("Message is to big. sz={}, max_sz={}.", body.size(), MaxSize));
    }
    // A body of 70000 bytes, 0x011170, gets the header 01 11 70.
    Bytes frame(3 + body.size());
    frame[0] = static_cast<std::uint8_t>(body.size() >> 16);
    frame[1] = static_cast<std::uint8_t>(body.size() >> 8);
    frame[2] = static_cast<std::uint8_t>(body.size());
    std::copy(body.begin(), body.end(), frame.begin() + 3);
    return frame;
}

void FrameReader::Feed(ByteView bytes) {
    if (_read > 0 && _read == _buffer.size()) {
        _buffer.clear();
        _read = 0;
    }
    _buffer.insert(_buffer.end(), bytes.begin(), bytes.end());
}

std::optional<Message> FrameReader::Next() {
    const std::size_t available = _buffer.size() - _read;
    if (available < 3) {
        return std::nullopt;
    }
    const std::uint8_t* header = _buffer.data() + _read;
    const std::size_t length = static_cast<std::size_t>(header[0]) << 16 | static_cast<std::size_t>(header[1]) << 8 |
                               static_cast<std::size_t>(header[2]);
    if (length > _maxBody) {
        throw FrameError(fmt::format("Message is to big. sz={}, max_sz={}.", length, _maxBody));
    }
    if (available < 3 + length) {
        return std::nullopt;
    }
    const ByteView body(_buffer.data() + _read + 3, length);
    _read += 3 + length;
    if (length == 0) {
        return Message{};
    }
    try {
        Message message = FromMessagePack<Message>(body);
        // Bytes already read are dropped only once they fill more than half the buffer, so a long
        // backlog is not shifted for each record. The erase must follow the decoding, because body
        // points into this buffer.
        if (_read * 2 > _buffer.size()) {
            _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(_read));
            _read = 0;
        }
        return message;
    } catch (const std::exception& error) {
        throw FrameError(fmt::format("Read error. {}", error.what()));
    }
}

} // namespace kovar::Messaging
