#pragma once

#include "engine/net/connection.h"
#include "engine/net/reliable_stream.h"
#include "engine/net/settings.h"
#include "engine/net/transport.h"

#include <functional>

namespace kovar::net {

/// The most that one reliable message may hold, by who sends it.
inline constexpr size_t MaxClientMessageBytes = 8 * 1024;
inline constexpr size_t MaxServerMessageBytes = 512 * 1024;

/// Something in a packet whose delivery its sender wants to hear of.
struct Receipt {
    NetworkId Entity;
    std::uint64_t What;
};

/// One end of a connection: numbers and acknowledges packets, and carries the messages and the unreliable events.
/// Times are real seconds.
class Link final : public Connection {
public:
    using OnDelivered = std::function<void(const Receipt& receipt, int frameSent)>;

    Link(PeerId peer, Endpoint remote, const Settings& settings, size_t maxIncomingMessageBytes, double now);

    Endpoint RemoteEndpoint() const override { return _remote; }
    float PingNetwork() const override { return _ping.value_or(0); }
    int BitsPerSecondIn() const override { return _in.BitsPerSecond; }
    int BitsPerSecondOut() const override { return _out.BitsPerSecond; }
    void Disconnect() override { _wantsToEnd = true; }

    PeerId Peer() const { return _peer; }
    /// Somebody asked for it, or the other side is silent, has stopped acknowledging or sends what cannot be read.
    bool ShouldEnd(double now) const;
    /// How many ticks to wait for an acknowledgement before sending something again.
    int ResendTicks() const;

    enum class Verdict { Refused, Overtaken, Newest };
    /// Acknowledges a well-formed packet and takes its fragments. A repeated one is refused.
    Verdict Accept(const Packet& packet, size_t size, double arrival, const OnDelivered& onDelivered);
    std::optional<Bytes> NextMessage() { return _receiver.NextMessage(); }

    StreamSender& Stream() { return _sender; }
    /// An event too large for its share of a packet goes reliably whatever it asks for.
    void SendEvent(ByteView event, bool reliably);

    /// Each packet is begun, given the chunks that must not wait, then the messages, then the rest, and finished.
    void BeginPacket(int frame, int tick, double now);
    /// False if it does not fit.
    bool Add(ChunkKind kind, ByteView payload, std::optional<Receipt> receipt = {});
    void AddMessagesAndEvents();
    ByteView FinishPacket();

private:
    struct SentPacket {
        std::uint32_t Sequence = 0; // 0 once it has been acknowledged
        int Frame = 0;
        double Time = 0;
        std::vector<std::uint32_t> Fragments;
        std::vector<Receipt> Receipts;
    };

    struct Meter {
        void Count(size_t packetBytes) { Bytes += packetBytes + ITransport::OverheadBytes; }
        void Read(double seconds);

        size_t Bytes = 0;
        int BitsPerSecond = 0;
    };

    Verdict NoteSequence(std::uint32_t sequence, double arrival);
    void MeasurePing(const PacketHeader& header, double arrival);
    void Acknowledge(std::uint32_t sequence, const OnDelivered& onDelivered);
    SentPacket* FindSent(std::uint32_t sequence);
    SentPacket& Current() { return _sent[_sequence % _sent.size()]; }
    void AddFragments(size_t reserve);

    PeerId _peer;
    Endpoint _remote;
    Settings _settings;
    bool _wantsToEnd = false;

    std::uint32_t _newestReceived = 0;
    std::uint32_t _earlierReceived = 0;
    double _newestArrival;
    StreamReceiver _receiver;

    std::uint32_t _sequence = 0;
    int _tick = 0;
    std::vector<SentPacket> _sent;
    StreamSender _sender;
    std::deque<Bytes> _events;
    PacketWriter _packet;

    std::optional<float> _ping;
    Meter _in;
    Meter _out;
    double _meteredSince;
};

} // namespace kovar::net
