#include "engine/net/enet_transport.h"

#include <enet/enet.h>
#include <enet/time.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <span>

namespace kovar::net {
namespace {

constexpr int IpAndUdpHeaderBytes = 28;
constexpr int Mtu = 1200 - IpAndUdpHeaderBytes;
constexpr int MaxEventsPerPoll = 4096;
/// As a timeout: no difference of two ENet times is as large.
constexpr enet_uint32 NeverMilliseconds = ENET_TIME_OVERFLOW;
/// ENet reads at most 256 datagrams a round, whether they mean anything or not.
constexpr int MaxRoundsPerPoll = 64;
constexpr size_t MaxWaitingMessages = 256;
/// A sender that never flushes still sends, in bursts of this many.
constexpr size_t MaxBatchedDatagrams = 256;

/// A client has one handshake at a time, and on a working link it is done within a round trip; this many lets sixteen
/// players behind one router all connect at the same moment. The session then admits as many of them at a time as
/// Settings::MaxConnectionsPerAddress lets join from one address, and refuses the rest until those have players.
/// Connects that are never completed hold a peer each until they time out, so from one address they hold no more than
/// this.
constexpr int MaxHandshakesPerAddress = 16;

/// However it uses them, one address holds at most half of a host's peers, so that others always find room.
size_t MaxPeersPerAddress(size_t peers) {
    return std::max<size_t>(1, peers / 2);
}

bool IsHandshaking(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || peer.state == ENET_PEER_STATE_CONNECTION_PENDING;
}

/// A datagram that asks for a new peer: it names none, and its first command is a connect.
bool IsConnectRequest(ByteView datagram) {
    if (datagram.size() < 2) {
        return false;
    }
    const auto peerWord = static_cast<std::uint16_t>(datagram[0] << 8 | datagram[1]);
    const auto flags =
        static_cast<int>(ENET_PROTOCOL_HEADER_FLAG_MASK) | static_cast<int>(ENET_PROTOCOL_HEADER_SESSION_MASK);
    const size_t headerBytes = (peerWord & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader) : 2;
    return (peerWord & ~flags) == ENET_PROTOCOL_MAXIMUM_PEER_ID && datagram.size() > headerBytes &&
           (datagram[headerBytes] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

/// Called by ENet for each datagram before it reads it: 1 drops it.
int ENET_CALLBACK DropSurplusHandshake(ENetHost* host, ENetEvent* /*event*/) {
    if (!IsConnectRequest({host->receivedData, host->receivedDataLength})) {
        return 0;
    }
    const std::span<const ENetPeer> peers(host->peers, host->peerCount);
    const auto handshakes = std::ranges::count_if(peers, [host](const ENetPeer& peer) {
        return IsHandshaking(peer) && peer.address.host == host->receivedAddress.host;
    });
    return handshakes >= MaxHandshakesPerAddress ? 1 : 0;
}

ENetAddress ToAddress(Endpoint endpoint) {
    return {ENET_HOST_TO_NET_32(endpoint.Address), endpoint.Port};
}

Endpoint ToEndpoint(ENetAddress address) {
    return {ENET_NET_TO_HOST_32(address.host), address.port};
}

/// What ENet itself would put before a datagram that it sends unsequenced in one piece: its packet header without a
/// sent time, then the command.
constexpr size_t UnsequencedHeaderBytes = 2 + sizeof(ENetProtocolSendUnsequenced);
/// Longer ones ENet splits into fragments, so they go through it.
constexpr size_t FragmentHeaderBytes = sizeof(ENetProtocolHeader) + sizeof(ENetProtocolSendFragment);

void PutBigEndian16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

/// The unsequenced datagrams of one flush, built exactly as ENet builds them and handed to the kernel in one call,
/// instead of a copy, a queued command and a call each.
class UnsequencedBatch {
public:
    /// False if ENet has to send this one itself.
    bool Add(ENetHost& host, ENetPeer& peer, ByteView datagram) {
        if (host.checksum != nullptr || host.compressor.context != nullptr || peer.channelCount == 0 ||
            datagram.size() + FragmentHeaderBytes > peer.mtu) {
            return false;
        }
        ++peer.outgoingUnsequencedGroup;
        std::uint16_t peerWord = peer.outgoingPeerID;
        if (peer.outgoingPeerID < ENET_PROTOCOL_MAXIMUM_PEER_ID) {
            peerWord |= static_cast<std::uint16_t>(peer.outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT);
        }
        const size_t at = _bytes.size();
        _bytes.resize(at + UnsequencedHeaderBytes + datagram.size());
        std::uint8_t* header = _bytes.data() + at;
        PutBigEndian16(header, peerWord);
        header[2] = static_cast<std::uint8_t>(static_cast<int>(ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED) |
                                              static_cast<int>(ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED));
        header[3] = 0;                 // the channel
        PutBigEndian16(header + 4, 0); // no reliable sequence number
        PutBigEndian16(header + 6, peer.outgoingUnsequencedGroup);
        PutBigEndian16(header + 8, static_cast<std::uint16_t>(datagram.size()));
        if (!datagram.empty()) {
            std::memcpy(header + UnsequencedHeaderBytes, datagram.data(), datagram.size());
        }

        sockaddr_in& to = _datagrams.emplace_back(Datagram{at, UnsequencedHeaderBytes + datagram.size(), {}}).To;
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = peer.address.host;
        to.sin_port = htons(peer.address.port);
        peer.outgoingDataTotal += static_cast<enet_uint32>(sizeof(ENetProtocolSendUnsequenced) + datagram.size());
        return true;
    }

    size_t Count() const { return _datagrams.size(); }

    /// What the kernel does not take at once is lost, as a datagram may be.
    void Send(ENetHost& host) {
        if (_datagrams.empty()) {
            return;
        }
        _vectors.resize(_datagrams.size());
        _messages.resize(_datagrams.size());
        for (size_t i = 0; i < _datagrams.size(); ++i) {
            Datagram& datagram = _datagrams[i];
            _vectors[i] = {_bytes.data() + datagram.Offset, datagram.Size};
            _messages[i] = {};
            _messages[i].msg_hdr.msg_name = &datagram.To;
            _messages[i].msg_hdr.msg_namelen = sizeof datagram.To;
            _messages[i].msg_hdr.msg_iov = &_vectors[i];
            _messages[i].msg_hdr.msg_iovlen = 1;
        }
        for (size_t sent = 0; sent < _messages.size();) {
            const int count = sendmmsg(host.socket, _messages.data() + sent,
                                       static_cast<unsigned>(_messages.size() - sent), MSG_NOSIGNAL);
            if (count > 0) {
                for (size_t i = sent; i < sent + static_cast<size_t>(count); ++i) {
                    host.totalSentData += static_cast<enet_uint32>(_datagrams[i].Size);
                    ++host.totalSentPackets;
                }
                sent += static_cast<size_t>(count);
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                break;
            } else if (errno != EINTR) {
                ++sent; // this one is refused; the others may not be
            }
        }
        _bytes.clear();
        _datagrams.clear();
    }

private:
    struct Datagram {
        size_t Offset;
        size_t Size;
        sockaddr_in To;
    };

    Bytes _bytes;
    std::vector<Datagram> _datagrams;
    std::vector<iovec> _vectors;
    std::vector<mmsghdr> _messages;
};

} // namespace

/// ENet reuses its peer slots, so this gives each connection an id of its own.
class EnetTransport::Host {
public:
    Host(ENetHost& host, const EnetOptions& options) : Native(host), _options(options), _ids(host.peerCount) {
        host.mtu = Mtu;
        host.maximumPacketSize = options.MaxMessageBytes;
        host.maximumWaitingData = options.MaxMessageBytes * MaxWaitingMessages;
        host.duplicatePeers = MaxPeersPerAddress(host.peerCount);
        host.intercept = DropSurplusHandshake;
        for (ENetPeer& peer : Peers()) {
            peer.mtu = Mtu;
        }
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    ~Host() {
        for (ENetPeer& peer : Peers()) {
            enet_peer_disconnect_now(&peer, 0);
        }
        enet_host_destroy(&Native);
    }

    ENetPeer* Find(PeerId id) const {
        const auto found = _peers.find(id);
        return found == _peers.end() ? nullptr : found->second;
    }

    PeerId Adopt(ENetPeer& peer) {
        if (IdOf(peer) == 0) {
            IdOf(peer) = ++_lastId;
            _peers[_lastId] = &peer;
            LimitWaiting(peer);
        }
        return IdOf(peer);
    }

    /// For connecting and saying goodbye, and for all of a peer's life if the options ask for it.
    void LimitWaiting(ENetPeer& peer) const {
        const auto milliseconds = static_cast<enet_uint32>(_options.TimeoutSeconds * 1000);
        enet_peer_timeout(&peer, 0, milliseconds, milliseconds);
    }

    PeerId Forget(ENetPeer& peer) {
        _peers.erase(IdOf(peer));
        return std::exchange(IdOf(peer), 0);
    }

    void SendUnsequenced(PeerId id, ByteView data) {
        ENetPeer* peer = Find(id);
        if (!peer || peer->state != ENET_PEER_STATE_CONNECTED || data.size() > Native.maximumPacketSize) {
            return;
        }
        if (!_batch.Add(Native, *peer, data)) {
            Send(id, data, 0, ENET_PACKET_FLAG_UNSEQUENCED | ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
        } else if (_batch.Count() >= MaxBatchedDatagrams) {
            _batch.Send(Native);
        }
    }

    /// Everything that waits: this side's datagrams first, then what ENet has queued.
    void Flush() {
        _batch.Send(Native);
        enet_host_flush(&Native);
    }

    void SendBatch() { _batch.Send(Native); }

    bool Send(PeerId id, ByteView data, int channel, enet_uint32 flags) const {
        ENetPeer* peer = Find(id);
        ENetPacket* packet = peer ? enet_packet_create(data.data(), data.size(), flags) : nullptr;
        if (packet && enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) != 0) {
            enet_packet_destroy(packet);
            return false;
        }
        return packet != nullptr;
    }

    /// Its Peer is 0 if it concerns a peer that this side has already dropped.
    TransportEvent Translate(const ENetEvent& native) {
        ENetPeer& peer = *native.peer;
        TransportEvent event{.Remote = ToEndpoint(peer.address), .Word = native.data};
        if (native.type == ENET_EVENT_TYPE_CONNECT) {
            event.What = TransportEvent::Kind::Connected;
            event.Peer = Adopt(peer);
            if (!_options.DropsUnansweringPeers) {
                enet_peer_timeout(&peer, 0, NeverMilliseconds, NeverMilliseconds);
            }
            // Left alone, ENet drops datagrams on purpose whenever the round trip varies.
            enet_peer_throttle_configure(&peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
        } else if (native.type == ENET_EVENT_TYPE_DISCONNECT) {
            event.What = TransportEvent::Kind::Disconnected;
            event.Peer = Forget(peer);
        } else {
            event.Peer = IdOf(peer);
            event.Data.assign(native.packet->data, native.packet->data + native.packet->dataLength);
            enet_packet_destroy(native.packet);
        }
        return event;
    }

    ENetHost& Native;

private:
    std::span<ENetPeer> Peers() const { return {Native.peers, Native.peerCount}; }
    PeerId& IdOf(const ENetPeer& peer) { return _ids[peer.incomingPeerID]; }

    EnetOptions _options;
    std::vector<PeerId> _ids;
    std::map<PeerId, ENetPeer*> _peers;
    PeerId _lastId = 0;
    UnsequencedBatch _batch;
};

EnetTransport::EnetTransport(EnetOptions options) : _options(options) {}

EnetTransport::~EnetTransport() = default;

bool EnetTransport::Open(Endpoint local, int maxPeers) {
    static const bool isInitialised = enet_initialize() == 0;
    const ENetAddress address = ToAddress(local);
    ENetHost* host = isInitialised ? enet_host_create(&address, maxPeers, _options.Channels, 0, 0) : nullptr;
    _host = host ? std::make_unique<Host>(*host, _options) : nullptr;
    return _host != nullptr;
}

int EnetTransport::LocalPort() const {
    return _host->Native.address.port;
}

PeerId EnetTransport::Connect(Endpoint remote, std::uint32_t word) {
    const ENetAddress address = ToAddress(remote);
    ENetPeer* peer = enet_host_connect(&_host->Native, &address, _options.Channels, word);
    return peer ? _host->Adopt(*peer) : 0;
}

void EnetTransport::Disconnect(PeerId peer, std::uint32_t word) {
    if (ENetPeer* native = _host->Find(peer)) {
        _host->Flush(); // disconnecting throws away what is still queued
        _host->Forget(*native);
        _host->LimitWaiting(*native);
        enet_peer_disconnect(native, word);
    }
}

void EnetTransport::Send(PeerId peer, ByteView datagram) {
    _host->SendUnsequenced(peer, datagram);
}

bool EnetTransport::SendReliably(PeerId peer, ByteView message, int channel) {
    return _host->Send(peer, message, channel, ENET_PACKET_FLAG_RELIABLE);
}

void EnetTransport::Flush() {
    _host->Flush();
}

void EnetTransport::Poll(std::vector<TransportEvent>& events) {
    ENetHost& host = _host->Native;
    _host->SendBatch();
    for (int taken = 0, rounds = 0; taken < MaxEventsPerPoll && rounds < MaxRoundsPerPoll;) {
        const enet_uint32 readBefore = host.totalReceivedPackets;
        ENetEvent native;
        const int result = enet_host_service(&host, &native, 0);
        if (result > 0) {
            ++taken;
            if (TransportEvent event = _host->Translate(native); event.Peer != 0) {
                events.push_back(std::move(event));
            }
        } else if (result == 0 && host.totalReceivedPackets == readBefore) {
            return;
        } else {
            ++rounds; // junk or an oversized datagram ended this round, and more may wait behind it
        }
    }
}

} // namespace kovar::net
