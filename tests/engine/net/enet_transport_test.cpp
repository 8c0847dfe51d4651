/*
 * Exercises the network over real UDP sockets on the loopback interface, in real time. The first
 * tests drive whole engines, one of them in a child process behind a relay that delays and drops
 * datagrams; the rest work on pairs or groups of EnetTransport directly. A transport makes
 * progress when it is polled, so each wait polls both ends from the one test thread. Poll appends
 * to the vector it is given, which is why some tests clear theirs and others count the total.
 */
#include "engine/net/connection.h"
#include "engine/net/enet_transport.h"
#include "engine/net/schema.h"
#include "match/net/match_schema.h"
#include "support/child_process.h"
#include "support/free_port.h"
#include "support/handshake_flood.h"
#include "support/net_actors.h"
#include "support/test_network.h"
#include "support/udp_relay.h"

#include <gmock/gmock.h>

#include <chrono>
#include <optional>
#include <thread>

namespace kovar::net {
namespace {

TEST(NetOverUdp, TwoProcessesReplicateThroughABadLink) {
    const std::uint16_t port = FreePort();
    ChildProcess server("net_server", {std::to_string(port)});
    ASSERT_TRUE(server.WaitForOutput("listening")) << server.Output();
    // The client is given the relay's port and not the server's, so its traffic has to cross the
    // bad link.
    const UdpRelay relay(port, {.Latency = 0.05, .Loss = 0.1f});

    TestEngine client;
    NetJournal::SetUp();
    On(client).StartClient(MatchSchema(), {.TimeoutSeconds = 60});
    On(client).Connect(Endpoint::Loopback(relay.Port()));
    ASSERT_TRUE(client.RunInRealTimeUntil([] { return !!ControlledWalker(); }, 60));
    NetWalker& walker = *ControlledWalker();
    walker.Steer = NetWalker::Circle;

    // The server counts the commands in Money, and gives a name that takes several packets.
    ASSERT_TRUE(
        client.RunInRealTimeUntil([&] { return walker.State().Money >= 30 && walker.State().NickName != ""; }, 60));
    // The walker moves on the client ahead of the server's answer; no corrections means that both
    // computed the same path in spite of the loss.
    EXPECT_EQ(walker.GetEntity().Corrections(), 0);
    // The lower bound shows that large packets did cross. The 28 bytes are the IPv4 and UDP
    // headers, 20 + 8, which leaves at most 1172 for the payload.
    EXPECT_GT(relay.LargestDatagram(), 800);
    EXPECT_LE(relay.LargestDatagram() + 28, 1200);

    // The server process ends by itself when its client leaves, and its exit code carries its own
    // verdict.
    On(client).Server()->Disconnect();
    EXPECT_TRUE(client.RunInRealTimeUntil([&] { return !server.IsRunning(); }, 60));
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(NetOverUdp, ATakenPortFailsAnotherSchemaIsRefusedAndARestartRebinds) {
    const Endpoint address = Endpoint::Loopback(FreePort());
    TestEngine server;
    On(server).StartServer(MatchSchema(), address);
    // The same engine may start again on its own address, which works only if the first start's
    // socket is closed before the new one is bound.
    On(server).StartServer(MatchSchema(), address);
    EXPECT_EQ(On(server).LocalPort(), address.Port);

    TestEngine other;
    NetJournal::SetUp();
    On(other).StartServer(MatchSchema(), address);
    other.RunFrames();
    EXPECT_THAT(NetJournal::Current().Take(), testing::ElementsAre("StartFailed"));

    const Schema empty;
    On(other).StartClient(empty);
    other.RunFrames();
    // Throws away the notes of the start, so that the first note seen below is the outcome of
    // Connect.
    NetJournal::Current().Take();
    On(other).Connect(address);
    std::vector<std::string> notes;
    EXPECT_TRUE(other.RunInRealTimeUntil([&] {
        notes = NetJournal::Current().Take();
        // The server has no thread of its own here: without these frames it would not answer, and
        // the client would wait in vain.
        server.RunFrames();
        return !notes.empty();
    }));
    EXPECT_THAT(notes, testing::ElementsAre("ConnectRefused"));
    On(other).Shutdown();
}

TEST(NetOverUdp, ReliableMessagesArriveWholeOnTheirOwn) {
    const EnetOptions options{.MaxMessageBytes = 10'000, .Channels = 2};
    EnetTransport listener(options);
    EnetTransport caller(options);
    ASSERT_TRUE(listener.Open(Endpoint::Loopback(), 1) && caller.Open(Endpoint::Loopback(), 1));
    const PeerId peer = caller.Connect(Endpoint::Parse("127.0.0.1", listener.LocalPort()).value(), 42);

    TestEngine engine;
    std::vector<TransportEvent> heard;
    std::vector<TransportEvent> answered;
    // Neither vector is cleared, so the count is a total: 1 for the connection, 2 with the
    // message. It is compared for equality, so that surplus events polled together do not pass as
    // success.
    const auto pumpUntil = [&](size_t count) {
        return engine.RunInRealTimeUntil([&] {
            listener.Poll(heard);
            caller.Poll(answered);
            return heard.size() == count;
        });
    };
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(heard[0].Word, 42);
    // One byte over MaxMessageBytes is refused at once, while exactly 10,000 are taken. No Flush
    // follows: polling alone must get a reliable message out.
    EXPECT_FALSE(caller.SendReliably(peer, Bytes(10'001)));
    EXPECT_TRUE(caller.SendReliably(peer, Bytes(10'000, 7), 1));
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(heard[1].Data, Bytes(10'000, 7));
}

TEST(NetOverUdp, PeersThatStillTradeDatagramsStayConnectedThoughTheLinkLosesMostReliableExchanges) {
    // A reliable exchange needs both ways in turn, and each repeat waits twice as long, so at this loss the library's
    // own pings would soon time out; the datagrams, one way each, mostly arrive.
    EnetTransport listener({.TimeoutSeconds = 1});
    EnetTransport caller;
    ASSERT_TRUE(listener.Open(Endpoint::Loopback(), 1) && caller.Open(Endpoint::Loopback(), 1));
    const UdpRelay relay(listener.LocalPort(), {.Latency = 0.05, .Loss = 0.4f});
    const PeerId toListener = caller.Connect(Endpoint::Parse("127.0.0.1", relay.Port()).value(), 7);

    TestEngine engine;
    std::vector<TransportEvent> heard;
    std::vector<TransportEvent> answered;
    PeerId toCaller = 0;
    int arrivals = 0;
    // One round of traffic: polls both ends, then sends one datagram each way. It returns true
    // when either end reports a disconnection, and then sends nothing more. The vectors are
    // cleared first so that arrivals counts each datagram once.
    const auto trade = [&] {
        heard.clear();
        answered.clear();
        listener.Poll(heard);
        caller.Poll(answered);
        for (const TransportEvent& event : heard) {
            toCaller = event.What == TransportEvent::Kind::Connected ? event.Peer : toCaller;
        }
        for (const std::vector<TransportEvent>* events : {&heard, &answered}) {
            for (const TransportEvent& event : *events) {
                arrivals += event.What == TransportEvent::Kind::Received ? 1 : 0;
                if (event.What == TransportEvent::Kind::Disconnected) {
                    return true;
                }
            }
        }
        caller.Send(toListener, Bytes(100, 1));
        // Zero stands for a caller that the listener has not met yet; there is nobody to answer
        // until its connection event gives an id.
        if (toCaller != 0) {
            listener.Send(toCaller, Bytes(100, 2));
        }
        caller.Flush();
        listener.Flush();
        return false;
    };
    ASSERT_TRUE(engine.RunInRealTimeUntil([&] { return trade() || toCaller != 0; }));
    // Here false is the good result: six seconds, six times the listener's timeout, went by
    // without a disconnection.
    EXPECT_FALSE(engine.RunInRealTimeUntil(trade, 6)) << "a peer was dropped";
    EXPECT_GT(arrivals, 200);
}

TEST(NetOverUdp, DatagramsOfEveryLengthArriveIntactBothWays) {
    EnetTransport listener;
    EnetTransport caller;
    ASSERT_TRUE(listener.Open(Endpoint::Loopback(), 1) && caller.Open(Endpoint::Loopback(), 1));
    const PeerId toListener = caller.Connect(Endpoint::Parse("127.0.0.1", listener.LocalPort()).value(), 7);

    TestEngine engine;
    std::vector<TransportEvent> heard;
    std::vector<TransportEvent> answered;
    const auto pumpUntil = [&](const std::function<bool()>& done) {
        return engine.RunInRealTimeUntil([&] {
            listener.Poll(heard);
            caller.Poll(answered);
            return done();
        });
    };
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty() && !answered.empty(); }));
    // The first event is the connection, which holds the id needed to answer. Both vectors are
    // then emptied, so that the counts below cover datagrams alone.
    const PeerId toCaller = heard[0].Peer;
    heard.clear();
    answered.clear();

    // Short ones, the longest that ENet sends whole, and longer ones that it cuts into fragments; one flush each way.
    const size_t lengths[] = {1, 2, 600, 1144, 1145, 1160, 1200};
    for (const size_t length : lengths) {
        // The fill tells lengths and directions apart. It is the length modulo 256, so 600 gives
        // 88, and the way back adds one, giving 89.
        caller.Send(toListener, Bytes(length, static_cast<std::uint8_t>(length)));
        listener.Send(toCaller, Bytes(length, static_cast<std::uint8_t>(length + 1)));
    }
    caller.Flush();
    listener.Flush();
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == std::size(lengths) && answered.size() == std::size(lengths); }));
    // Waits a little longer and polls again, so that a late duplicate would spoil the exact count
    // below.
    engine.RunSeconds(0.1);
    listener.Poll(heard);
    caller.Poll(answered);
    for (const auto& [events, offset] : {std::pair{&heard, 0}, std::pair{&answered, 1}}) {
        ASSERT_EQ(events->size(), std::size(lengths)) << "each arrives once";
        std::vector<Bytes> got;
        for (const TransportEvent& event : *events) {
            got.push_back(event.Data);
        }
        // Looks for each datagram anywhere in the list, as datagrams may overtake each other.
        for (const size_t length : lengths) {
            EXPECT_THAT(got, testing::Contains(Bytes(length, static_cast<std::uint8_t>(length + offset)))) << length;
        }
    }
}

TEST(NetOverUdp, OneAddressHoldsAFewHandshakesAndHalfThePeersSoThatOthersFindRoom) {
    // What one address takes first of a host of 40 peers, and then how many callers, each from an address of its own,
    // still connect.
    constexpr int Peers = 40;
    struct Case {
        const char* What;
        bool Completes;
        int Others;
    };
    for (const auto& [what, completes, others] :
         {Case{"handshakes that are never completed", false, 24}, Case{"connections that are kept", true, 20}}) {
        SCOPED_TRACE(what);
        EnetTransport listener;
        ASSERT_TRUE(listener.Open(Endpoint::Loopback(), Peers));
        const auto port = static_cast<std::uint16_t>(listener.LocalPort());
        std::vector<std::unique_ptr<EnetTransport>> callers;
        // The callers stay in the vector to the end of the case, since destroying one would give
        // up the place it holds.
        const auto call = [&](const std::string& from) {
            callers.push_back(std::make_unique<EnetTransport>());
            ASSERT_TRUE(callers.back()->Open(Endpoint::Parse(from, 0).value(), 1));
            callers.back()->Connect(Endpoint::Loopback(port), 7);
        };
        int connected = 0;
        std::vector<TransportEvent> events;
        // Stops early once enough are connected. The callers are polled too, because a handshake
        // needs both ends to move; their events are discarded.
        const auto pump = [&](double seconds, int until) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (connected < until && std::chrono::steady_clock::now() < end) {
                events.clear();
                listener.Poll(events);
                connected += static_cast<int>(
                    std::ranges::count(events, TransportEvent::Kind::Connected, &TransportEvent::What));
                for (const auto& caller : callers) {
                    events.clear();
                    caller->Poll(events);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };

        const std::string one = FreeLoopbackAddress(port);
        std::optional<HandshakeFlood> flood;
        if (completes) {
            for (int i = 0; i < Peers; ++i) {
                call(one);
            }
        } else {
            flood.emplace(one, port);
        }
        // Asks for more than one address may get, so the full two seconds pass and a connection
        // beyond the share would have time to show up.
        pump(2, Peers);
        EXPECT_EQ(connected, completes ? Peers / 2 : 0);
        for (int i = 0; i < others; ++i) {
            call(FreeLoopbackAddress(port));
        }
        const int before = connected;
        pump(5, before + others);
        // All 24 getting in beside the flood means that it holds at most 40 - 24 = 16 places. In
        // the other case the 20 others fill exactly what the first address left.
        EXPECT_EQ(connected - before, others);
    }
}

} // namespace
} // namespace kovar::net
