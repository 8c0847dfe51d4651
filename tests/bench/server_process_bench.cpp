#include "engine/io/files.h"
#include "support/child_process.h"
#include "support/dedicated_server_line.h"
#include "support/folders.h"
#include "support/free_port.h"
#include "support/stand_in_load_balancer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

namespace kovar {
namespace {

/// From the launch of a dedicated server to its line that it listens.
void ServerListening(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int port = FreePort();
        ChildProcess server("kovar", DedicatedServerLine(port, "Test_Shooting"));
        if (!server.WaitForOutput("Start game server on port: " + std::to_string(port))) {
            state.SkipWithError("the server did not listen");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

/// A dedicated server that nobody has joined, over 3 s: its processor time a second and what it keeps resident. Its
/// bots (the configuration's default six) play on the range meanwhile.
void ServerIdle(benchmark::State& state) {
    for (auto _ : state) {
        const int port = FreePort();
        ChildProcess server("kovar", DedicatedServerLine(port, "Test_Shooting"));
        if (!server.WaitForOutput("The network has started")) {
            state.SkipWithError("the server did not start");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double before = server.CpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        state.counters["cpu_ms_per_s"] = (server.CpuSeconds() - before) * 1000 / 3;
        state.counters["resident_MiB"] = server.ResidentMiB();
    }
}

/// A dedicated server on a shipped map with sixteen bots, and one headless bot client that found it through a stand-in
/// balancer and picks no team: the server's processor time a second and what it keeps resident, over 10 s once the
/// first round's fight has begun (30 s of warm-up and 10 s of buying after the client joined).
void ServerWithBotsFighting(benchmark::State& state) {
    constexpr auto untilTheFight = std::chrono::seconds(42);
    constexpr double measuredSeconds = 10;
    for (auto _ : state) {
        const TemporaryFolder folder;
        const std::string serverConfig = folder.Path() / "server.json";
        const std::string clientConfig = folder.Path() / "client.json";
        Files::WriteAtomically(serverConfig, R"({"BotBalanceAmount": 16, "MaxTeamScore": 100})");
        Files::WriteAtomically(clientConfig, R"({"LoadBalancingIP": ["127.0.0.5"]})");
        const int port = FreePort();
        StandInLoadBalancer balancer(9998, "127.0.0.5");
        balancer.Answer(StandInLoadBalancer::Behaviour::Answer, {"127.0.0.1", port, Guid::New(), "de_port"});

        ChildProcess server("kovar", DedicatedServerLine(port, "de_port", {"-config", serverConfig}));
        if (!server.WaitForOutput("Start game server on port: " + std::to_string(port))) {
            state.SkipWithError("the server did not listen");
            return;
        }
        ChildProcess client("kovar", {"-batchmode", "-nographics", "-bot", "-config", clientConfig});
        if (!server.WaitForOutput("dedicatedServerWithPlayers true")) {
            state.SkipWithError("the client did not join");
            return;
        }
        std::this_thread::sleep_for(untilTheFight);
        const double before = server.CpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(measuredSeconds));
        state.counters["cpu_ms_per_s"] = (server.CpuSeconds() - before) * 1000 / measuredSeconds;
        state.counters["resident_MiB"] = server.ResidentMiB();
        if (!server.IsRunning() || !client.IsRunning()) {
            state.SkipWithError("the match did not go on");
        }
    }
}

BENCHMARK(ServerListening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(ServerIdle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ServerWithBotsFighting)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

} // namespace
} // namespace kovar
