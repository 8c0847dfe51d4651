#pragma once

// A record on a message connection: three bytes of body length, big-endian, then the body, the MessagePack array
// [Type, Data, Tag, Answer]. Type 0 is the ping; a tag of 1 or more pairs a request with its answer.

#include "engine/io/record.h"

#include <optional>
#include <stdexcept>

namespace kovar::Messaging {

struct Message {
    std::int32_t Type = 0;
    std::optional<Bytes> Data;
    std::int32_t Tag = 0;
    bool Answer = false;

    KOVAR_FIELDS(Type, Data, Tag, Answer)
    bool operator==(const Message&) const = default;
};

inline constexpr std::size_t MaxSize = 16'777'215;

class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws FrameError when the body would not fit in three bytes of length.
Bytes Frame(const Message& message);

/// Takes frames from a byte stream as the bytes arrive, never reading into the next frame.
class FrameReader {
public:
    /// Bytes beyond what one frame may hold before it is given up on; the default is the wire's own bound.
    explicit FrameReader(std::size_t maxBody = MaxSize) : _maxBody(maxBody) {}

    void Feed(ByteView bytes);
    /// The next whole record, or nullopt while it is incomplete. Throws FrameError on a body that is no record or
    /// is longer than allowed; the stream is then beyond repair. A frame of length 0 gives the empty record.
    std::optional<Message> Next();

private:
    std::size_t _maxBody;
    Bytes _buffer;
    std::size_t _read = 0;
};

} // namespace kovar::Messaging
