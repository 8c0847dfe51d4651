#pragma once

#include "engine/core/bytes.h"
#include "engine/net/endpoint.h"

namespace kovar::net {

/// Names a connection of one transport. Zero names none, and a transport never uses an id twice.
using PeerId = std::uint32_t;

struct TransportEvent {
    enum class Kind { Connected, Received, Disconnected };

    Kind What = Kind::Received;
    PeerId Peer = 0;
    Endpoint Remote;
    /// What the other side gave to Connect or Disconnect; otherwise 0.
    std::uint32_t Word = 0;
    Bytes Data;
};

/// Connections that carry datagrams, which may be lost, repeated or reordered. Nothing here blocks. Destroying a
/// transport frees its port at once and tells its peers, but only with one datagram that may be lost.
class ITransport {
public:
    /// What IP, UDP and the transport add to each datagram.
    static constexpr int OverheadBytes = 40;

    virtual ~ITransport() = default;

    /// Once, before anything else. False if `local` cannot be bound.
    [[nodiscard]] virtual bool Open(Endpoint local, int maxPeers) = 0;
    virtual int LocalPort() const = 0;

    /// Both sides get Connected once it is established; if it never is, this side may get Disconnected.
    /// Returns 0 if there is no room for another peer.
    virtual PeerId Connect(Endpoint remote, std::uint32_t word) = 0;
    /// Only the other side gets an event. This and Send ignore a peer that has gone.
    virtual void Disconnect(PeerId peer, std::uint32_t word) = 0;

    /// Leaves with the next Flush or Poll.
    virtual void Send(PeerId peer, ByteView datagram) = 0;
    virtual void Flush() = 0;
    /// Appends what has happened since the last call; under a flood, only a bounded part of it.
    virtual void Poll(std::vector<TransportEvent>& events) = 0;
};

} // namespace kovar::net
