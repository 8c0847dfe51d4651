/*
 * Carries datagrams between sockets of one process, under set conditions and on the link's own
 * clock. A sender puts each event straight into the receiver's inbox under its time of arrival,
 * and Poll hands out what is due by then. Connecting and disconnecting take a fixed delay, while
 * datagrams, and the notices of a socket being destroyed, go through the random loss, jitter and
 * duplication.
 */
#include "support/simulated_link.h"

#include "engine/net/network.h"
#include "support/allocation_counter.h"

#include <cmath>

namespace kovar {

using net::Endpoint;
using net::PeerId;
using net::TransportEvent;

std::vector<double> LinkConditions::DrawDelays(Random& random) const {
    // An empty list means the datagram is lost; otherwise there is one delay, or two for a
    // duplicate. Each is drawn separately, so a copy can overtake the first and datagrams can
    // change order.
    std::vector<double> delays(random.Chance(Loss) || Loss >= 1 ? 0 : 1 + random.Chance(Duplicates));
    for (double& delay : delays) {
        delay = std::max(0.0, Latency + Jitter * random.Range(-1, 1));
    }
    return delays;
}

/// Both ends know a connection by the same id.
class SimulatedLink::Socket final : public net::ITransport {
public:
    explicit Socket(SimulatedLink& link) : _link(link) {}

    ~Socket() override {
        if (!_link || _port == 0) {
            return;
        }
        for (const auto& [peer, port] : _peers) {
            PostUnreliably(port, {.What = TransportEvent::Kind::Disconnected, .Peer = peer});
        }
        _link->_sockets.erase(_port);
    }

    bool Open(Endpoint local, int /*maxPeers*/) override {
        const int port = local.Port != 0 ? local.Port : ++_link->_lastPort;
        // A port already taken is not replaced: the socket keeps port 0 and Open fails.
        _port = _link->_sockets.try_emplace(port, this).second ? port : 0;
        return _port != 0;
    }

    int LocalPort() const override { return _port; }

    PeerId Connect(Endpoint remote, std::uint32_t word) override {
        const PeerId peer = ++_link->_lastPeer;
        // Noted before the other end has answered, as Poll drops events from unknown peers and
        // would otherwise drop the acceptance.
        _peers[peer] = remote.Port;
        PostReliably(remote.Port, {.What = TransportEvent::Kind::Connected, .Peer = peer, .Word = word});
        return peer;
    }

    void Disconnect(PeerId peer, std::uint32_t word) override {
        // Taking the peer out makes a second call do nothing, and drops whatever of its events is
        // still in the inbox when polled.
        if (const auto gone = _peers.extract(peer)) {
            PostReliably(gone.mapped(), {.What = TransportEvent::Kind::Disconnected, .Peer = peer, .Word = word});
        }
    }

    void Send(PeerId peer, ByteView datagram) override {
        // This stands in for the transport and the kernel: its copies of the datagram are not the game's allocations.
        const AllocationCounter::Pause uncounted;
        if (const auto found = _peers.find(peer); found != _peers.end()) {
            TransportEvent event{.Peer = peer, .Data = Bytes(datagram.begin(), datagram.end())};
            // Raised before loss is drawn, so listeners hear of lost datagrams too, and once for a
            // duplicated one.
            _link->Sending.Raise(event.Data, _port, found->second);
            PostUnreliably(found->second, event);
        }
    }

    void Flush() override {}

    void Poll(std::vector<TransportEvent>& events) override {
        // Events with equal times keep the order in which they were posted, as a multimap inserts
        // behind its equals.
        while (!_inbox.empty() && _inbox.begin()->first <= _link->_now) {
            TransportEvent event = std::move(_inbox.extract(_inbox.begin()).mapped());
            const bool connects = event.What == TransportEvent::Kind::Connected;
            // Any other word marks a request: the receiver takes on the sender as a peer and
            // replies. The reply carries Accepted, so it is not answered in turn.
            if (connects && event.Word != Accepted && _peers.try_emplace(event.Peer, event.Remote.Port).second) {
                PostReliably(event.Remote.Port, {.What = event.What, .Peer = event.Peer, .Word = Accepted});
            }
            // Also drops a datagram that overtakes its own connection request.
            if (!_peers.contains(event.Peer)) {
                continue;
            }
            if (event.What == TransportEvent::Kind::Disconnected) {
                _peers.erase(event.Peer);
            }
            events.push_back(std::move(event));
        }
    }

private:
    static constexpr std::uint32_t Accepted = 0xACCE97ED;

    void Post(int port, TransportEvent event, double delay) {
        if (const auto found = _link->_sockets.find(port); found != _link->_sockets.end()) {
            event.Remote = Endpoint::Loopback(static_cast<std::uint16_t>(_port));
            found->second->_inbox.emplace(_link->_now + delay, std::move(event));
        }
    }

    void PostReliably(int port, const TransportEvent& event) {
        if (const LinkConditions& conditions = _link->Conditions; conditions.Loss < 1) {
            // The longest delay jitter can give, so under unchanged conditions a disconnection
            // does not overtake earlier datagrams unless these are held or clumped.
            Post(port, event, conditions.Latency + conditions.Jitter);
        }
    }

    void PostUnreliably(int port, const TransportEvent& event) {
        const double clump = _link->Conditions.ClumpSeconds;
        const auto held = _link->_heldUntil.find(port);
        for (double delay : _link->Conditions.DrawDelays(_link->_random)) {
            if (held != _link->_heldUntil.end()) {
                delay = std::max(delay, held->second - _link->_now);
            }
            if (clump > 0) {
                // Rounds the arrival up to a multiple of the clump. At time 1 with a delay of 0.03
                // and clumps of 0.1, it arrives at 1.1, together with others of that interval.
                delay = std::ceil((_link->_now + delay) / clump) * clump - _link->_now;
            }
            Post(port, event, delay);
        }
    }

    Handle<SimulatedLink> _link;
    int _port = 0;
    std::map<PeerId, int> _peers;
    std::multimap<double, TransportEvent> _inbox;
};

SimulatedLink::SimulatedLink(LinkConditions conditions, std::uint64_t seed) : Conditions(conditions), _random(seed) {}

std::unique_ptr<net::ITransport> SimulatedLink::MakeTransport() {
    return std::make_unique<Socket>(*this);
}

void SimulatedLink::Install() {
    // The factory holds a handle, not ownership, so the link must still exist when the network
    // makes a transport.
    net::Network::Current().MakeTransport = [link = Handle<SimulatedLink>(this)] { return link->MakeTransport(); };
}

} // namespace kovar
