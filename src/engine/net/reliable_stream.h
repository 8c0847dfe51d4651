#pragma once

// Messages of any size that arrive once and in order. They are laid end to end, and cut into numbered fragments that
// ride in the packets until a packet with each has been acknowledged.

#include "engine/net/packet.h"

#include <deque>
#include <map>

namespace kovar::net {

class StreamSender {
public:
    static constexpr size_t MaxFragmentBytes = 256;
    /// Fragments that may be under way at once.
    static constexpr std::uint32_t Window = 256;

    void Add(ByteView message);

    /// A place in the stream: the end of the newest message.
    std::uint64_t End() const { return _end; }
    bool IsDeliveredUpTo(std::uint64_t place) const { return place <= _delivered; }
    std::uint64_t BacklogBytes() const { return _end - _delivered; }

    /// Adds the fragments that are due, oldest first, while they leave `reserve` bytes of the packet free. Those go
    /// out again at `resendTick`, and their indices are appended to `carried`.
    void Write(PacketWriter& packet, size_t reserve, int tick, int resendTick, std::vector<std::uint32_t>& carried);
    void MarkDelivered(std::uint32_t index);

private:
    struct Fragment {
        Bytes Payload;
        std::uint64_t End;
        int DueTick = 0;
        bool IsDelivered = false;
    };

    void CutFragment();

    std::deque<std::uint8_t> _uncut;
    std::deque<Fragment> _underWay;
    std::uint32_t _firstIndex = 0;
    std::uint64_t _end = 0;
    std::uint64_t _delivered = 0;
};

class StreamReceiver {
public:
    explicit StreamReceiver(size_t maxMessageBytes) : _maxMessageBytes(maxMessageBytes) {}

    /// False for a fragment that is malformed, or too far ahead of the messages that have been taken.
    bool CanTake(ByteView payload) const;
    void Take(ByteView payload);

    std::optional<Bytes> NextMessage();
    /// A message was too large, and nothing after it can be read.
    bool IsBroken() const { return _isBroken; }

private:
    bool PullFragment();

    size_t _maxMessageBytes;
    std::map<std::uint32_t, Bytes> _waiting;
    std::uint32_t _nextIndex = 0;
    Bytes _joined;
    bool _isBroken = false;
};

} // namespace kovar::net
