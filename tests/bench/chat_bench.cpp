#include "support/free_port.h"
#include "support/test_application.h"
#include "support/ui_driver.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace kovar {
namespace {

/// The chat window open while its server is not there: the longest frame over five seconds of real time in which
/// the window keeps trying, and then how long the quit takes; as shipped, with no address, beside it.
void ChatWithoutServer(benchmark::State& state, bool configured) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::uint16_t port = FreePort();
        const std::string config =
            configured
                ? fmt::format(R"({{"ChatServerAddress": "127.0.0.1", "ChatServerPort": {}, "ChatMessageKey": "{}"}})",
                              port, "00112233445566778899aabbccddeeff")
                : std::string("{}");
        std::optional<TestApplication> game(TestApplicationSetup{.Config = config});
        std::optional<UiDriver> ui(*game);
        if (!game->RunStartup() || !ui->AcceptAgreement() || !ui->Tap("MainMenuScreen/Corner/Chat")) {
            state.SkipWithError("the chat window did not open");
            return;
        }
        state.ResumeTiming();
        using Clock = std::chrono::steady_clock;
        double longest = 0;
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end) {
            const auto start = Clock::now();
            game->RunFrames(1);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        const auto quitStart = Clock::now();
        game->Quit(0);
        game->RunFrames(1);
        ui.reset();
        game.reset();
        state.counters["longest_frame_ms"] = longest;
        state.counters["quit_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - quitStart).count();
    }
}

BENCHMARK_CAPTURE(ChatWithoutServer, server_configured, true)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(ChatWithoutServer, as_shipped, false)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

} // namespace
} // namespace kovar
