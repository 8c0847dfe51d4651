// connection_holder PORT ADDRESS COUNT [PACKETS]: COUNT connections from one UDP socket on ADDRESS to the server on
// loopback PORT, as a client that only wants to take up room would make them. Each sends an empty packet five times a
// second, answers nothing and never loads the map; with PACKETS it sends that many packets each tick of the server
// instead, each as full of requests to the server that the player is not idle (PlayerActivityEvent) as it holds. It
// writes "connected I" when connection I is up, then "refused I" if the server turned it away, or "ended I after S"
// with the seconds that it was held if the server dropped it later, and runs until it is ended.

#include "engine/net/enet_transport.h"
#include "engine/net/envelope.h"
#include "engine/net/packet.h"
#include "engine/net/session.h"
#include "match/connection/net_init_pro.h"
#include "match/net/global_events.h"
#include "match/net/match_schema.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

namespace kovar {
namespace {

using Clock = std::chrono::steady_clock;

void Say(const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
}

struct Held {
    int Number = 0;
    std::optional<Clock::time_point> ConnectedAt;
    std::uint32_t Sequence = 0;
};

/// A packet of the connection's next sequence: empty, or as full of `request` as it holds.
ByteView NextPacket(Held& connection, net::PacketWriter& packet, const Bytes& request) {
    packet.Begin({.Sequence = ++connection.Sequence});
    while (!request.empty() && packet.Add(net::ChunkKind::Event, request)) {
    }
    return packet.Finish();
}

int Run(std::uint16_t port, const std::string& address, int count, int packetsPerTick) {
    const std::optional<net::Endpoint> local = net::Endpoint::Parse(address, 0);
    if (!local) {
        return 2;
    }
    net::EnetTransport transport;
    if (!transport.Open(*local, count)) {
        Say("cannot bind " + address);
        return 1;
    }
    const std::uint32_t word = net::Session::Fingerprint(MatchSchema(), NetInitPro::NetworkSettings());
    std::map<net::PeerId, Held> held;
    for (int i = 0; i < count; ++i) {
        if (const net::PeerId peer = transport.Connect(net::Endpoint::Loopback(port), word)) {
            held[peer].Number = i;
        }
    }
    Bytes request;
    if (packetsPerTick > 0) {
        PlayerActivityEvent activity;
        activity.PlayerId = net::NetworkId{1};
        request = net::Envelope::Encode(activity, {}, static_cast<int>(net::GlobalTargets::OnlyServer));
    }
    const auto interval =
        packetsPerTick > 0 ? std::chrono::microseconds(1'000'000 / 30) : std::chrono::milliseconds(200);
    net::PacketWriter packet;
    std::vector<net::TransportEvent> events;
    for (auto nextPacket = Clock::now();;
         std::this_thread::sleep_until(std::min(nextPacket, Clock::now() + std::chrono::milliseconds(10)))) {
        events.clear();
        transport.Poll(events);
        for (const net::TransportEvent& event : events) {
            const auto found = held.find(event.Peer);
            if (found == held.end()) {
                continue;
            }
            Held& connection = found->second;
            if (event.What == net::TransportEvent::Kind::Connected) {
                connection.ConnectedAt = Clock::now();
                Say(fmt::format("connected {}", connection.Number));
            } else if (event.What == net::TransportEvent::Kind::Disconnected) {
                if (event.Word == static_cast<std::uint32_t>(net::Farewell::Refused)) {
                    Say(fmt::format("refused {}", connection.Number));
                } else if (connection.ConnectedAt) {
                    const std::chrono::duration<double> seconds = Clock::now() - *connection.ConnectedAt;
                    Say(fmt::format("ended {} after {:.2f}", connection.Number, seconds.count()));
                }
                held.erase(found);
            }
        }
        if (Clock::now() >= nextPacket) {
            nextPacket += interval;
            for (auto& [peer, connection] : held) {
                for (int i = 0; connection.ConnectedAt && i < std::max(packetsPerTick, 1); ++i) {
                    transport.Send(peer, NextPacket(connection, packet, request));
                }
            }
            transport.Flush();
        }
    }
}

} // namespace
} // namespace kovar

int main(int count, char** arguments) {
    if (count != 4 && count != 5) {
        return 2;
    }
    return kovar::Run(static_cast<std::uint16_t>(std::stoi(arguments[1])), arguments[2], std::stoi(arguments[3]),
                      count == 5 ? std::stoi(arguments[4]) : 0);
}
