#include "support/child_process.h"
#include "support/free_port.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace kovar {
namespace {

/// {"map":"Test_Shooting"}
constexpr const char* RangeMatchmaking = "eyJtYXAiOiJUZXN0X1Nob290aW5nIn0=";

std::vector<std::string> ServerLine(int port) {
    return {"-batchmode",         "-nographics",      "-noagones",     "-serverport",
            std::to_string(port), "-matchmakingData", RangeMatchmaking};
}

/// Resident memory, from the process's status.
double ResidentMiB(pid_t id) {
    std::ifstream status("/proc/" + std::to_string(id) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stod(line.substr(6)) / 1024;
        }
    }
    return 0;
}

/// From the launch of a dedicated server to its line that it listens.
void ServerListening(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int port = FreePort();
        ChildProcess server("kovar", ServerLine(port));
        if (!server.WaitForOutput("Start game server on port: " + std::to_string(port))) {
            state.SkipWithError("the server did not listen");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

/// An idle dedicated server over 3 s: its processor time a second and what it keeps resident. Bots are not part of
/// this build yet, so the server waits alone.
void ServerIdle(benchmark::State& state) {
    for (auto _ : state) {
        const int port = FreePort();
        ChildProcess server("kovar", ServerLine(port));
        if (!server.WaitForOutput("The network has started")) {
            state.SkipWithError("the server did not start");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double before = server.CpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        state.counters["cpu_ms_per_s"] = (server.CpuSeconds() - before) * 1000 / 3;
        state.counters["resident_MiB"] = ResidentMiB(server.Id());
    }
}

BENCHMARK(ServerListening)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(ServerIdle)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace kovar
