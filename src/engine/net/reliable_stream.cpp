/*
 * Turns messages into a stream of length-prefixed bytes and back. On the sender, Add fills _uncut,
 * Write cuts fragments from it as the window allows, and MarkDelivered slides the window forward.
 * On the receiver, Take files fragments by index and NextMessage joins them in order. Ask CanTake
 * before Take, which does not check the limits itself.
 */
#include "engine/net/reliable_stream.h"

namespace kovar::net {

void StreamSender::Add(ByteView message) {
    BitWriter framed;
    framed.WriteVarint(static_cast<std::uint32_t>(message.size()));
    framed.WriteBytes(message);
    const ByteView bytes = framed.Finish();
    _uncut.insert(_uncut.end(), bytes.begin(), bytes.end());
    _end += bytes.size();
}

void StreamSender::CutFragment() {
    const auto last = _uncut.begin() + static_cast<std::ptrdiff_t>(std::min(_uncut.size(), MaxFragmentBytes));
    BitWriter payload;
    payload.WriteVarint(_firstIndex + static_cast<std::uint32_t>(_underWay.size()));
    payload.WriteBytes(Bytes(_uncut.begin(), last));
    _uncut.erase(_uncut.begin(), last);
    // Needs the erase above to have happened. A 300-byte message with its 2-byte length makes 302
    // bytes; after the first cut 46 are left, so that fragment ends at 256.
    _underWay.push_back({payload.Take(), _end - _uncut.size()});
}

void StreamSender::Write(PacketWriter& packet, size_t reserve, int tick, int resendTick,
                         std::vector<std::uint32_t>& carried) {
    for (std::uint32_t i = 0; i < Window; ++i) {
        if (i == _underWay.size()) {
            if (_uncut.empty()) {
                return;
            }
            CutFragment();
        }
        Fragment& fragment = _underWay[i];
        if (fragment.IsDelivered || fragment.DueTick > tick) {
            continue;
        }
        if (fragment.Payload.size() + reserve > packet.Room()) {
            // Stops here, so that a smaller, newer fragment does not overtake this one.
            return;
        }
        packet.Add(ChunkKind::Fragment, fragment.Payload);
        fragment.DueTick = resendTick;
        carried.push_back(_firstIndex + i);
    }
}

void StreamSender::MarkDelivered(std::uint32_t index) {
    // The subtraction is unsigned: with _firstIndex at 10, a late index 9 wraps to a huge value
    // and is ignored.
    if (index - _firstIndex < _underWay.size()) {
        _underWay[index - _firstIndex].IsDelivered = true;
    }
    // Only a delivered run at the front leaves; one missing fragment holds back all behind it.
    for (; !_underWay.empty() && _underWay.front().IsDelivered; ++_firstIndex) {
        _delivered = _underWay.front().End;
        _underWay.pop_front();
    }
}

bool StreamReceiver::CanTake(ByteView payload) const {
    BitReader reader(payload);
    const std::uint32_t index = reader.ReadVarint();
    const size_t size = reader.ViewRest().size();
    return size > 0 && size <= StreamSender::MaxFragmentBytes && index < _nextIndex + StreamSender::Window;
}

void StreamReceiver::Take(ByteView payload) {
    BitReader reader(payload);
    if (const std::uint32_t index = reader.ReadVarint(); index >= _nextIndex) {
        const ByteView bytes = reader.ViewRest();
        _waiting.try_emplace(index, bytes.begin(), bytes.end());
    }
}

bool StreamReceiver::PullFragment() {
    const auto next = _waiting.extract(_nextIndex);
    if (next.empty()) {
        return false;
    }
    _joined.insert(_joined.end(), next.mapped().begin(), next.mapped().end());
    ++_nextIndex;
    return true;
}

std::optional<Bytes> StreamReceiver::NextMessage() {
    constexpr size_t longestLength = 5;
    do {
        BitReader reader(_joined);
        const size_t size = reader.ReadVarint();
        // A failed read of fewer than five bytes may be a length still arriving. Five bytes hold
        // any 32-bit varint, so failure then means a malformed one.
        if (size > _maxMessageBytes || (reader.HasFailed() && _joined.size() >= longestLength)) {
            _isBroken = true;
            return std::nullopt;
        }
        const ByteView body = reader.ViewBytes(size);
        if (!reader.HasFailed()) {
            Bytes message(body.begin(), body.end());
            // Keeps the bytes after this message, which may already hold the next one.
            _joined.erase(_joined.begin(), _joined.end() - std::ssize(reader.ViewRest()));
            return message;
        }
    } while (PullFragment());
    return std::nullopt;
}

} // namespace kovar::net
