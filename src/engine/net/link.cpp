/*
 * Keeps the packet traffic with one peer: numbering, acknowledgements, ping, resending and the
 * sharing of room in a packet. BeginPacket opens a packet, AddMessagesAndEvents fills the first
 * shares, Add takes the caller's chunks, and FinishPacket gives fragments the room that is left.
 * Meanwhile _sent records what each packet carried, so that Accept can turn the peer's
 * acknowledgements into delivered fragments and receipts.
 */
#include "engine/net/link.h"

#include "engine/core/math.h"

namespace kovar::net {
namespace {

constexpr std::uint32_t EarlierBits = 32;
constexpr size_t RememberedPackets = 256;
constexpr std::uint64_t MaxBacklogBytes = 2 * MaxServerMessageBytes;
constexpr size_t MaxWaitingEvents = 256;
/// What messages and events may each take of a packet before the entities have had their turn.
constexpr size_t MessagesShare = StreamSender::MaxFragmentBytes + 16;
constexpr size_t EventsShare = 256;
constexpr float PingSmoothing = 0.1f;

} // namespace

// The arrival time starts at now, so a peer that never sends anything still times out.
Link::Link(PeerId peer, Endpoint remote, const Settings& settings, size_t maxIncomingMessageBytes, double now)
    : _peer(peer), _remote(remote), _settings(settings), _newestArrival(now), _receiver(maxIncomingMessageBytes),
      _sent(RememberedPackets), _meteredSince(now) {}

bool Link::ShouldEnd(double now) const {
    return _wantsToEnd || now - _newestArrival > _settings.TimeoutSeconds || _receiver.IsBroken() ||
           _sender.BacklogBytes() > MaxBacklogBytes;
}

// A ping of 0.3 seconds at 60 frames per second is 18 ticks; a quarter of that is 4.5, so a
// fragment is sent again after 5. Short pings get the minimum of 3.
int Link::ResendTicks() const {
    // Waiting a whole round trip to be sure would make each loss cost two. A few spare copies are cheaper.
    constexpr int fewest = 3;
    constexpr float copiesPerRoundTrip = 4;
    return std::max(fewest,
                    CeilToInt(PingNetwork() * static_cast<float>(_settings.FramesPerSecond) / copiesPerRoundTrip));
}

Link::Verdict Link::Accept(const Packet& packet, size_t size, double arrival, const OnDelivered& onDelivered) {
    _in.Count(size);
    // This must come before NoteSequence: a noted packet gets acknowledged, and the peer would
    // then stop resending a fragment that was not taken.
    for (const Chunk& chunk : packet.Chunks) {
        if (chunk.Kind == ChunkKind::Fragment && !_receiver.CanTake(chunk.Payload)) {
            return Verdict::Refused;
        }
    }
    const PacketHeader& header = packet.Header;
    const Verdict verdict = NoteSequence(header.Sequence, arrival);
    if (verdict == Verdict::Refused) {
        return verdict;
    }

    // The ping comes first, because Acknowledge clears the record that holds the sending time.
    MeasurePing(header, arrival);
    Acknowledge(header.Ack, onDelivered);
    // Bit n stands for Ack - n - 1: with an Ack of 100, bit 0 is packet 99 and bit 31 is packet
    // 68.
    for (std::uint32_t bit = 0; bit < EarlierBits; ++bit) {
        if ((header.Earlier >> bit) & 1) {
            Acknowledge(header.Ack - bit - 1, onDelivered);
        }
    }
    for (const Chunk& chunk : packet.Chunks) {
        if (chunk.Kind == ChunkKind::Fragment) {
            _receiver.Take(chunk.Payload);
        }
    }
    return verdict;
}

Link::Verdict Link::NoteSequence(std::uint32_t sequence, double arrival) {
    if (sequence > _newestReceived) {
        const std::uint32_t ahead = sequence - _newestReceived;
        const std::uint64_t withNewest = std::uint64_t{_earlierReceived} << 1 | 1;
        // If 13 follows 10, ahead is 3 and the bit for 10 moves to position 2, leaving 12 and 11
        // clear. When 11 then arrives it is 2 behind, sets bit 1 and counts as overtaken; a second
        // copy is refused.
        _earlierReceived = ahead <= EarlierBits ? static_cast<std::uint32_t>(withNewest << (ahead - 1)) : 0;
        _newestReceived = sequence;
        _newestArrival = arrival;
        return Verdict::Newest;
    }
    const std::uint32_t behind = _newestReceived - sequence;
    if (behind == 0 || behind > EarlierBits || ((_earlierReceived >> (behind - 1)) & 1)) {
        return Verdict::Refused;
    }
    _earlierReceived |= 1u << (behind - 1);
    return Verdict::Overtaken;
}

// A slot is shared by sequences 256 apart: packet 300 replaces packet 44, and a late
// acknowledgement of 44 then finds nothing. Zero marks a slot already acknowledged.
Link::SentPacket* Link::FindSent(std::uint32_t sequence) {
    SentPacket& sent = _sent[sequence % _sent.size()];
    return sequence != 0 && sent.Sequence == sequence ? &sent : nullptr;
}

void Link::MeasurePing(const PacketHeader& header, double arrival) {
    if (const SentPacket* sent = FindSent(header.Ack)) {
        const auto sample = static_cast<float>(std::max(0.0, arrival - sent->Time - header.AckDelayMilliseconds / 1e3));
        // The first sample counts in full and later ones by a tenth: 0.1 followed by 0.2 gives
        // 0.11.
        _ping = Lerp(_ping.value_or(sample), sample, PingSmoothing);
    }
}

void Link::Acknowledge(std::uint32_t sequence, const OnDelivered& onDelivered) {
    if (SentPacket* sent = FindSent(sequence)) {
        // Cleared so that a repeated acknowledgement reports nothing twice.
        sent->Sequence = 0;
        for (const std::uint32_t index : sent->Fragments) {
            _sender.MarkDelivered(index);
        }
        for (const Receipt& receipt : sent->Receipts) {
            onDelivered(receipt, sent->Frame);
        }
    }
}

void Link::SendEvent(ByteView event, bool reliably) {
    // An event larger than EventsShare would never fit in AddMessagesAndEvents and would block the
    // queue behind it, so it goes as a message even if unreliable. When the queue is full, a new
    // unreliable event is dropped.
    if (reliably || event.size() > EventsShare) {
        BitWriter message = BeginMessage(MessageKind::Event);
        message.WriteBytes(event);
        _sender.Add(message.Finish());
    } else if (_events.size() < MaxWaitingEvents) {
        _events.emplace_back(event.begin(), event.end());
    }
}

void Link::Meter::Read(double seconds) {
    BitsPerSecond = static_cast<int>(static_cast<double>(std::exchange(Bytes, 0)) * 8 / seconds);
}

void Link::BeginPacket(int frame, int tick, double now) {
    if (const double metered = now - _meteredSince; metered >= 1) {
        _in.Read(metered);
        _out.Read(metered);
        _meteredSince = now;
    }

    _tick = tick;
    ++_sequence;
    SentPacket& sent = Current();
    sent.Sequence = _sequence;
    sent.Frame = frame;
    sent.Time = now;
    sent.Fragments.clear();
    sent.Receipts.clear();
    // The delay is capped at 255 milliseconds; waiting beyond that shows up in the peer's ping.
    _packet.Begin(
        {.Sequence = _sequence,
         .Ack = _newestReceived,
         .Earlier = _earlierReceived,
         .AckDelayMilliseconds = static_cast<std::uint8_t>(std::clamp((now - _newestArrival) * 1e3, 0.0, 255.0)),
         .Frame = frame});
}

bool Link::Add(ChunkKind kind, ByteView payload, std::optional<Receipt> receipt) {
    if (!_packet.Add(kind, payload)) {
        return false;
    }
    // Noted only once the chunk is in, so a receipt never reports something that did not fit.
    if (receipt) {
        Current().Receipts.push_back(*receipt);
    }
    return true;
}

void Link::AddFragments(size_t reserve) {
    _sender.Write(_packet, reserve, _tick, _tick + ResendTicks(), Current().Fragments);
}

void Link::AddMessagesAndEvents() {
    // The min keeps the unsigned subtraction from wrapping when less room is left than the share.
    AddFragments(_packet.Room() - std::min(_packet.Room(), MessagesShare));
    for (size_t used = 0; !_events.empty(); _events.pop_front()) {
        used += _events.front().size();
        // The event that does not fit stays at the front for the next packet, which keeps the
        // order. After 200 bytes, one of 56 still fits and one of 57 waits.
        if (used > EventsShare || !_packet.Add(ChunkKind::Event, _events.front())) {
            return;
        }
    }
}

ByteView Link::FinishPacket() {
    AddFragments(0);
    const ByteView bytes = _packet.Finish();
    _out.Count(bytes.size());
    return bytes;
}

} // namespace kovar::net
