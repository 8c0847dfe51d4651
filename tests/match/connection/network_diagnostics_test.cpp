/*
 * Pings a listener on the loopback address, then checks that a cancelled ping and an unknown host
 * yield INT_MAX.
 */
#include "engine/sockets/tcp_stream.h"
#include "match/connection/network_diagnostics.h"

#include <gmock/gmock.h>

#include <climits>

namespace kovar {
namespace {

TEST(TcpPing, AnsweringServersGiveTheirMeanAndOthersNeverCountAsFast) {
    TcpListener listener("127.0.0.1", 0);
    const int answered = PingServers::TcpPingServer("127.0.0.1", {}, listener.Port());
    EXPECT_GE(answered, 0);
    EXPECT_LT(answered, 5000);

    CancellationSource cancelled;
    cancelled.Cancel();
    EXPECT_EQ(PingServers::TcpPingServer("127.0.0.1", cancelled.Token(), listener.Port()), INT_MAX);
    // Names under .invalid are reserved and never resolve; INT_MAX sorts behind any real time.
    EXPECT_EQ(PingServers::TcpPingServer("no-such-host.invalid", {}, 80), INT_MAX);
}

} // namespace
} // namespace kovar
