/*
 * Measures the network layer under load in two ways: the cost of single server ticks, and a long
 * soak that fails on faults or a growing heap. For the ticks, the server is an engine of its own
 * and the clients live in a TestNetwork, so the server's frame can be timed alone while
 * world.Step() moves the others on untimed. The same order, server and then world, holds while
 * connecting, settling and measuring. The soak itself is left to RunNetSoak, whose report becomes
 * counters or an error.
 */
#include "engine/net/connection.h"
#include "engine/net/enet_transport.h"
#include "match/net/match_schema.h"
#include "support/net_actors.h"
#include "support/net_soak.h"
#include "support/test_network.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kovar {
namespace {

constexpr int Players = 16;
constexpr double TickSeconds = 1.0 / 30;

/// This thread's time in user space and in the kernel, in microseconds.
std::pair<double, double> ThreadTimes() {
    // RUSAGE_THREAD counts the calling thread alone, so work done on other threads is not in these
    // figures.
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto micros = [](timeval time) {
        return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_usec);
    };
    return {micros(usage.ru_utime), micros(usage.ru_stime)};
}

/// The time is the server's alone, for one tick with 16 running players and their clients; "median_us" is the median
/// tick. The argument is the latency in milliseconds of a simulated link with 10% loss, or 0 for real UDP on loopback,
/// where the kernel's share is large: a datagram to loopback is delivered to the receiving socket inside the sender's
/// call.
void NetServerTick(benchmark::State& state) {
    const bool isReal = state.range(0) == 0;
    TestNetwork world(
        [isReal] {
            NetJournal::SetUp();
            if (isReal) {
                net::Network::Current().MakeTransport = [] { return std::make_unique<net::EnetTransport>(); };
            }
        },
        {.Latency = static_cast<double>(state.range(0)) / 1000, .Loss = 0.1f});
    world.StepSeconds = TickSeconds;

    // The server is stepped apart from the others.
    TestEngine server;
    // The server's frame is as long as the world's step, so one call of each moves both on by the
    // same 1/30 s.
    server.FrameSeconds = TickSeconds;
    NetJournal::SetUp();
    NetJournal::Current().GivesPlayers = true;
    // The server joins the simulated link only when the clients use it too; with real UDP they are
    // given ENet above. Both ends must use the same medium to meet.
    if (!isReal) {
        world.Link.Install();
    }
    // All the clients come from the loopback address, so the limit for one address must allow at
    // least as many connections as there are players.
    On(server).StartServer(MatchSchema(), net::Endpoint::Loopback(), {.MaxConnectionsPerAddress = Players});
    const net::Endpoint address = net::Endpoint::Loopback(On(server).LocalPort());
    const auto run = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            server.RunFrames();
            world.Step();
        }
    };

    std::vector<TestEngine*> clients;
    for (int i = 0; i < Players; ++i) {
        clients.push_back(&world.AddEngine());
        On(*clients.back()).StartClient(MatchSchema());
        On(*clients.back()).Connect(address);
    }
    // 90 ticks of 1/30 s are 3 s for the clients to connect and get their walkers.
    // ControlledWalker() is dereferenced unchecked below, so every client needs its walker by
    // then.
    run(90);
    for (TestEngine* client : clients) {
        // ControlledWalker() takes no engine, so the client has to be made current first.
        client->MakeCurrent();
        ControlledWalker()->Steer = NetWalker::Circle;
    }
    run(90);

    size_t largest = 0;
    // The listener writes to `largest` by reference; that variable is declared first and so
    // outlives the subscription.
    const Subscription measures =
        world.Link.Sending.Listen([&](Bytes& bytes, int, int) { largest = std::max(largest, bytes.size()); });
    int down = 0;
    int up = 0;
    double user = 0;
    double kernel = 0;
    std::vector<double> ticks;
    ticks.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        // The benchmark's timer stands still while the clocks are read and the results stored, so
        // its own time covers little but the server's frame.
        state.PauseTiming();
        const auto [userBefore, kernelBefore] = ThreadTimes();
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        server.RunFrames();
        state.PauseTiming();
        const auto end = std::chrono::steady_clock::now();
        const auto [userAfter, kernelAfter] = ThreadTimes();
        ticks.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        user += userAfter - userBefore;
        kernel += kernelAfter - kernelBefore;
        // The clients move on outside the timing, after each server tick, so the next tick has
        // their traffic to deal with.
        world.Step();
        for (TestEngine* client : clients) {
            // Seen from a client, what comes in is the download. The maximum is over clients and
            // ticks, so it is the peak of one connection, not a sum.
            down = std::max(down, On(*client).Server()->BitsPerSecondIn());
            up = std::max(up, On(*client).Server()->BitsPerSecondOut());
        }
        state.ResumeTiming();
    }
    // Only the middle element has to be in its sorted place: of 3000 ticks that is index 1500, the
    // upper of the two middle ones.
    std::ranges::nth_element(ticks, ticks.begin() + std::ssize(ticks) / 2);
    state.counters["median_us"] = ticks[ticks.size() / 2];
    state.counters["user_us"] = user / static_cast<double>(state.iterations());
    state.counters["kernel_us"] = kernel / static_cast<double>(state.iterations());
    // From bits per second to kilobytes per second: 240000 / 8000 = 30.
    state.counters["peak_down_kBps"] = down / 8e3;
    state.counters["peak_up_kBps"] = up / 8e3;
    if (!isReal) {
        state.counters["largest_packet"] = static_cast<double>(largest + net::ITransport::OverheadBytes);
    }
}
BENCHMARK(NetServerTick)->Arg(0)->Arg(50)->Arg(100)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void NetSoak(benchmark::State& state, LinkConditions conditions) {
    // The heap at the end is compared with the heap at half time, so growth in the first half does
    // not count: 50 MB at half time allows up to 55 MB at the end. Faults go first, and only the
    // first of them is reported.
    constexpr int seconds = 30 * 60;
    constexpr double allowedGrowth = 1.1;
    NetSoakReport report;
    for (auto _ : state) {
        report = RunNetSoak(conditions, Players, seconds);
    }
    state.counters["commands"] = static_cast<double>(report.CommandsRun);
    state.counters["events"] = static_cast<double>(report.EventsHeard);
    state.counters["departures"] = report.Departures;
    state.counters["heap_half_MB"] = static_cast<double>(report.HeapAtHalf) / 1e6;
    state.counters["heap_end_MB"] = static_cast<double>(report.HeapAtEnd) / 1e6;
    if (!report.Faults.empty()) {
        state.SkipWithError(report.Faults.front().c_str());
    } else if (static_cast<double>(report.HeapAtEnd) > static_cast<double>(report.HeapAtHalf) * allowedGrowth) {
        state.SkipWithError("the heap has grown");
    }
}
BENCHMARK_CAPTURE(NetSoak, Mobile, LinkConditions{0.1, 0, 0.1f, 0})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(NetSoak, Awful, LinkConditions{1, 0.1, 0.25f, 0.25f})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace kovar
