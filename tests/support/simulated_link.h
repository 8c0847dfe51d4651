#pragma once

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/net/transport.h"

#include <map>

namespace kovar {

/// What happens to each datagram on its way, in either direction.
struct LinkConditions {
    /// Seconds one way, so the ping is twice this.
    double Latency = 0;
    /// Up to this much more or less, which also reorders.
    double Jitter = 0;
    float Loss = 0;
    float Duplicates = 0;
    /// If not 0, datagrams arrive only at multiples of this many seconds, in clumps.
    double ClumpSeconds = 0;

    /// When the copies of one datagram arrive, counted from now: none, one or two.
    std::vector<double> DrawDelays(Random& random) const;
};

/// A network in memory, on a clock of its own. Its transports find each other by port alone, and may outlive it.
/// Connecting and disconnecting are delayed but never lost, except the goodbye of a transport that is destroyed.
class SimulatedLink : public Tracked {
public:
    explicit SimulatedLink(LinkConditions conditions = {}, std::uint64_t seed = 1);

    LinkConditions Conditions;
    /// Each datagram as it is sent, with the ports that it goes from and to. A handler may change it.
    Event<Bytes&, int, int> Sending;

    std::unique_ptr<net::ITransport> MakeTransport();
    /// From its next start on, the current engine's network uses this link instead of UDP.
    void Install();
    void Advance(double seconds) { _now += seconds; }
    double Now() const { return _now; }
    /// What is sent to `port` from now on arrives, as it would, but no sooner than `seconds` from now: a stall.
    void Hold(int port, double seconds) { _heldUntil[port] = _now + seconds; }

private:
    class Socket;

    Random _random;
    double _now = 0;
    std::map<int, Socket*> _sockets;
    std::map<int, double> _heldUntil;
    int _lastPort = 49151;
    net::PeerId _lastPeer = 0;
};

} // namespace kovar
