#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "support/allocation_counter.h"
#include "support/bot_match.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace kovar {
namespace {

/// Twenty seeded matches of bots, three a side, on one map: how the rounds went. The counters are shares of the
/// rounds (wins, plants) or sums over the matches; "finished" is the share of matches played to their results.
/// KOVAR_BOT_MATCHES plays fewer (or more) for a quick look while a map is tuned; the figure to quote is twenty.
void BotMatches(benchmark::State& state, const std::string& map) {
    const char* wanted = std::getenv("KOVAR_BOT_MATCHES");
    const int matches = wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : 20;
    for (auto _ : state) {
        BotMatchFigures all;
        int finished = 0;
        for (int seed = 1; seed <= matches; ++seed) {
            BotMatch match(map, static_cast<std::uint64_t>(seed));
            const BotMatchFigures figures = match.Play(0, 3000);
            finished += figures.Finished ? 1 : 0;
            all.Rounds += figures.Rounds;
            all.TerroristWins += figures.TerroristWins;
            all.DefenderWins += figures.DefenderWins;
            all.Plants += figures.Plants;
            all.Defuses += figures.Defuses;
            all.Explosions += figures.Explosions;
            all.PrimariesAtBattle += figures.PrimariesAtBattle;
            all.BotsAtBattle += figures.BotsAtBattle;
            all.LongestStuck = std::max(all.LongestStuck, figures.LongestStuck);
            all.LeftTheMap += figures.LeftTheMap;
        }
        const double rounds = std::max(all.Rounds, 1);
        state.counters["finished"] = finished / static_cast<double>(matches);
        state.counters["rounds"] = all.Rounds;
        state.counters["attackers_won"] = all.TerroristWins / rounds;
        state.counters["defenders_won"] = all.DefenderWins / rounds;
        state.counters["planted"] = all.Plants / rounds;
        state.counters["defuses"] = all.Defuses;
        state.counters["explosions"] = all.Explosions;
        state.counters["primaries"] = all.PrimariesAtBattle / std::max(1.0, static_cast<double>(all.BotsAtBattle));
        state.counters["longest_stuck_s"] = all.LongestStuck;
        state.counters["left_the_map"] = all.LeftTheMap;
    }
}

BENCHMARK_CAPTURE(BotMatches, de_oldtown, std::string("de_oldtown"))
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BotMatches, de_port, std::string("de_port"))->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BotMatches, de_station, std::string("de_station"))
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);

/// A dedicated server with sixteen bots fighting in a battle, and one connection that picked no team: the CPU time of
/// one server frame, its mean and 99th percentile over twenty seconds of play, and the allocations of a frame (mean).
/// Its command line is a dedicated server's, so that it leaves out what only a picture needs, as the server process
/// does.
///
/// `paced` waits out each frame's sixtieth of a second, as a real server waits for its next frame. The same frames then
/// cost several times as much, for the caches and the processor go cold while the process waits: that figure, and not
/// the back-to-back one, is the one to set beside the server process's CPU time.
void BotBattleFrame(benchmark::State& state, const std::string& map, bool paced) {
    BotMatch match(map, 1, 16, {.Arguments = {"kovar", "-batchmode", "-nographics"}});
    (void)match.JoinWatcher();
    if (!match.RunUntilMode(RoundMode::Battle, 200)) {
        state.SkipWithError("No battle");
        return;
    }
    match.World.RunSeconds(2);
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    std::uint64_t allocationsBefore = 0;
    std::uint64_t allocations = 0;
    match.World.FrameBegins = [&](const TestEngine& engine) {
        if (&engine == &match.Server) {
            allocationsBefore = AllocationCounter::Count();
        }
    };
    const auto timer = [&](const TestEngine& engine, double seconds) {
        if (&engine == &match.Server) {
            allocations += AllocationCounter::Count() - allocationsBefore;
            frames.push_back(seconds);
        }
    };
    match.World.FrameTimer = timer;
    for (auto _ : state) {
        const auto begun = std::chrono::steady_clock::now();
        match.World.Step();
        if (paced) {
            std::this_thread::sleep_until(begun + std::chrono::microseconds(1'000'000 / 60));
        }
        if (match.Mode() != RoundMode::Battle && match.Mode() != RoundMode::BombPlanted) {
            state.PauseTiming();
            match.World.FrameTimer = nullptr;
            (void)match.RunUntilMode(RoundMode::Battle, 200);
            match.World.FrameTimer = timer;
            state.ResumeTiming();
        }
    }
    match.World.FrameTimer = nullptr;
    match.World.FrameBegins = nullptr;
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (const double each : frames) {
        sum += each;
    }
    On(match.Server);
    state.counters["bots"] = static_cast<double>(TutorialPlayerObjectRegistry::BotPlayers().size());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["mean_ms"] = frames.empty() ? 0 : sum / static_cast<double>(frames.size()) * 1e3;
    state.counters["p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100] * 1e3;
    state.counters["allocations"] =
        frames.empty() ? 0 : static_cast<double>(allocations) / static_cast<double>(frames.size());
}

/// Each shipped map back to back, and de_port also paced as a real server paces its frames.
const bool battleFramesRegistered = [] {
    const auto add = [](const std::string& name, const std::string& map, bool paced) {
        benchmark::RegisterBenchmark(("BotBattleFrame/" + name).c_str(),
                                     [map, paced](benchmark::State& state) { BotBattleFrame(state, map, paced); })
            ->Iterations(1200)
            ->Unit(benchmark::kMillisecond);
    };
    add("de_oldtown", "de_oldtown", false);
    add("de_port", "de_port", false);
    add("paced_de_port", "de_port", true);
    add("de_station", "de_station", false);
    return true;
}();

} // namespace
} // namespace kovar
