// Sixteen windowed clients, each played by the test driver, play a whole match on a real dedicated server, each through
// a relay that delays every datagram by 100 ms and loses one in ten, both ways; meanwhile clients are killed at random
// moments and started again, and must get back into the match. It takes a quarter of an hour and many cores, so it
// runs only when asked for: `./test -L stress -V`, which also shows its figures. KOVAR_LOGS keeps the logs.

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/io/files.h"
#include "support/child_process.h"
#include "support/driven_client.h"
#include "support/folders.h"
#include "support/udp_relay.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace kovar {
namespace {

using testing::IsEmpty;

constexpr int Seats = 16;
constexpr LinkConditions Lossy{.Latency = 0.1, .Loss = 0.1f};
constexpr int Restarts = 6;
/// Seconds between two kills, and between a kill and the new start: all six fit in the rounds with kills.
constexpr float LeastBetweenKills = 8;
constexpr float MostBetweenKills = 20;
constexpr float MostBeforeRestart = 3;
constexpr double StartPause = 1.5;
/// Kills stop once this many rounds are over: a match lasts at least as many rounds as the score limit (5), so the
/// last one started again still plays a round.
constexpr int RoundsWithKills = 4;
constexpr double MatchTimeout = 2400;
constexpr double ResultsWait = 15;
/// A quarter of the usual window, lowest quality, 30 frames a second and no sound: sixteen software-rendered windows
/// are heavy enough, and one that waits long for the processor falls silent for longer than a connection may.
constexpr glm::ivec2 WindowSize{640, 360};
constexpr std::string_view ClientPreferences = R"({"FpsLimitEnabled": 1, "Quality": 0, "Music": 0, "Sound": 0})";

bool HasJoined(const DrivenClient& client) {
    return std::ranges::any_of(client.Reports(),
                               [](const std::string& report) { return report.starts_with("joins the "); });
}

std::string Tail(const ChildProcess& process) {
    const std::string output = process.Output();
    return output.substr(output.size() > 6000 ? output.size() - 6000 : 0);
}

/// One client with a relay and a data folder of its own: a game started again has a new port, as a real one would.
class Seat {
public:
    Seat(std::uint16_t serverPort, const std::filesystem::path& config, bool isRestart)
        : IsRestart(isRestart), _relay(serverPort, Lossy) {
        Files::WriteAtomically(_data.Path() / "kovar" / "preferences.json", ClientPreferences);
        // The software rasteriser draws on the game's own thread. With threads of its own, the one in Debian 12
        // frees a finished fence while its rasteriser thread still unlocks the fence's mutex, which corrupts the heap
        // a minute or two into a match when sixteen clients compete for the processor.
        _client.emplace(_relay.Port(), config,
                        ChildProcess::Variables{{"XDG_DATA_HOME", _data.Path().string()}, {"LP_NUM_THREADS", "0"}});
        if (!_client->ResizeWindow(WindowSize.x, WindowSize.y)) {
            throw std::runtime_error("The client's window could not be made smaller: " + _client->Game().Output());
        }
    }

    DrivenClient& Client() { return *_client; }
    const UdpRelay& Relay() const { return _relay; }

    const bool IsRestart;
    const double StartedAt = SystemClock().Seconds();
    std::optional<double> JoinedAt;
    std::optional<double> AliveAt;

private:
    UdpRelay _relay;
    TemporaryFolder _data;
    std::optional<DrivenClient> _client;
};

TEST(LossyMatchStress, SixteenDrivenClientsPlayAWholeMatchThroughALossyRelayWhileSomeAreKilledAndRejoin) {
    SystemClock clock;
    const auto seed = static_cast<std::uint64_t>(std::time(nullptr));
    Random random(seed);
    std::printf("stress: seed %llu\n", static_cast<unsigned long long>(seed));

    ServerForDrivenClients dedicated("de_port");
    ASSERT_TRUE(dedicated.Started()) << dedicated.Process().Output();
    ChildProcess& server = dedicated.Process();
    const std::uint16_t port = dedicated.Port();
    const std::filesystem::path& config = dedicated.Config();

    const double begin = clock.Seconds();
    std::vector<std::unique_ptr<Seat>> seats;
    // One after another, as sixteen loading at once would starve each other of the processor.
    for (int i = 0; i < Seats; ++i) {
        seats.push_back(std::make_unique<Seat>(port, config, false));
        clock.SleepUntil(clock.Seconds() + StartPause);
    }

    // What is left of the clients that were killed, and of their relays.
    std::vector<std::string> errorsOfKilled;
    size_t datagrams = 0;
    size_t dropped = 0;
    int playerKills = 0;
    // With KOVAR_LOGS set to a folder, the log of every client that leaves, and the server's, are kept there.
    const char* logs = std::getenv("KOVAR_LOGS");
    int kept = 0;
    const auto keep = [&](const std::string& name, const ChildProcess& process) {
        if (logs) {
            Files::WriteAtomically(std::filesystem::path(logs) / name, process.Output());
        }
    };
    const auto leave = [&](Seat& seat) {
        keep(fmt::format("client{:02}.log", kept++), seat.Client().Game());
        std::ranges::copy(seat.Client().Game().ErrorLines(), std::back_inserter(errorsOfKilled));
        datagrams += seat.Relay().Datagrams();
        dropped += seat.Relay().Dropped();
        playerKills += seat.Client().Kills();
    };

    std::optional<double> allJoinedAt;
    double residentWhenAllJoined = 0;
    double peakResident = 0;
    double serverCpu = 0;
    int restarts = 0;
    double nextKill = clock.Seconds() + random.Range(LeastBetweenKills, MostBetweenKills);
    std::vector<double> joinSeconds;
    std::vector<double> aliveSeconds;
    // Seat 0 is never killed, and counts the rounds.
    const auto roundsOver = [&] { return seats[0]->Client().Count("round round over"); };
    // The last round goes straight to the results, without the pause after a round.
    const auto roundsPlayed = [&] { return seats[0]->Client().Count("round battle"); };

    while (!server.Wait(0)) {
        const double now = clock.Seconds();
        ASSERT_LT(now - begin, MatchTimeout) << Tail(server);
        serverCpu = server.CpuSeconds();
        peakResident = server.PeakResidentMiB();
        for (const auto& seat : seats) {
            ASSERT_TRUE(seat->Client().Game().IsRunning())
                << "a client ended with " << seat->Client().Game().Wait(0).value_or(-1) << ": "
                << Tail(seat->Client().Game());
            if (!seat->JoinedAt && HasJoined(seat->Client())) {
                seat->JoinedAt = now;
            }
            if (seat->JoinedAt && !seat->AliveAt && seat->Client().Count("alive") > 0) {
                seat->AliveAt = now;
                if (seat->IsRestart) {
                    joinSeconds.push_back(*seat->JoinedAt - seat->StartedAt);
                    aliveSeconds.push_back(*seat->AliveAt - seat->StartedAt);
                }
            }
        }
        if (!allJoinedAt && std::ranges::all_of(seats, [](const auto& seat) { return seat->JoinedAt.has_value(); })) {
            allJoinedAt = now;
            residentWhenAllJoined = server.ResidentMiB();
        }

        // A client that has joined, and is not one that was just started again, dies at a random moment.
        if (allJoinedAt && restarts < Restarts && now >= nextKill && roundsOver() < RoundsWithKills) {
            std::vector<int> candidates;
            for (int i = 1; i < Seats; ++i) {
                if (seats[i]->AliveAt) {
                    candidates.push_back(i);
                }
            }
            if (!candidates.empty()) {
                const int victim = candidates[random.RangeInt(0, static_cast<int>(candidates.size()))];
                ChildProcess& game = seats[victim]->Client().Game();
                game.Signal(SIGKILL);
                ASSERT_EQ(game.Wait(10), 128 + SIGKILL);
                leave(*seats[victim]);
                seats[victim].reset();
                clock.SleepUntil(clock.Seconds() + random.Range(0, MostBeforeRestart));
                seats[victim] = std::make_unique<Seat>(port, config, true);
                ++restarts;
                nextKill = clock.Seconds() + random.Range(LeastBetweenKills, MostBetweenKills);
            }
        }
        clock.SleepUntil(now + 0.5);
    }
    const double matchSeconds = clock.Seconds() - begin;
    keep("server.log", server);

    // The server ended the match by itself; every client is still there, and saw the results.
    EXPECT_EQ(server.Wait(), 0) << Tail(server);
    EXPECT_EQ(restarts, Restarts);
    EXPECT_GE(roundsPlayed(), 5);
    for (const auto& seat : seats) {
        ChildProcess& game = seat->Client().Game();
        EXPECT_TRUE(game.IsRunning() || game.Wait() == 0) << Tail(game);
        EXPECT_TRUE(seat->AliveAt.has_value()) << "a client that was started again did not play: " << Tail(game);
        // A client that waits for the processor may write what it received a moment after the server has gone.
        const bool sawResults = seat->Client().WaitForReport("round results", ResultsWait);
        EXPECT_TRUE(sawResults && seat->Client().Count("round results") == 1) << Tail(game);
    }
    EXPECT_EQ(joinSeconds.size(), static_cast<size_t>(Restarts));

    EXPECT_THAT(server.ErrorLines(), IsEmpty());
    EXPECT_THAT(errorsOfKilled, IsEmpty());
    for (const auto& seat : seats) {
        EXPECT_THAT(seat->Client().Game().ErrorLines(), IsEmpty());
        leave(*seat);
    }
    // Players come and go, but what the server holds does not grow with them.
    EXPECT_LT(peakResident, residentWhenAllJoined + 64) << "MiB";

    std::printf("stress: the match took %.0f s from the first start to the server's end, %d rounds; all %d clients "
                "had joined after %.0f s\n",
                matchSeconds, roundsPlayed(), Seats, allJoinedAt.value_or(0) - begin);
    std::printf("stress: %d clients killed and started again; seconds to a side: %s; to being alive: %s\n", restarts,
                fmt::format("{:.1f}", fmt::join(joinSeconds, " ")).c_str(),
                fmt::format("{:.1f}", fmt::join(aliveSeconds, " ")).c_str());
    std::printf("stress: the server used %.1f s of processor time (%.1f%% of one core), %.1f MiB resident once all had "
                "joined and %.1f MiB at the most\n",
                serverCpu, 100 * serverCpu / matchSeconds, residentWhenAllJoined, peakResident);
    std::printf("stress: the relays carried %zu datagrams and dropped %zu (%.1f%%); the players killed %d\n", datagrams,
                dropped, 100.0 * static_cast<double>(dropped) / static_cast<double>(std::max<size_t>(datagrams, 1)),
                playerKills);
}

} // namespace
} // namespace kovar
