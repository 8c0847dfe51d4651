// Two windowed clients on one dedicated server, each played by the test driver on its own side, until each has
// killed the other; then a third joins during a round, spectates, and plays from the next.
//
//     driven_fight FOLDER [MAP]
//
// It runs a real server on a loopback port (de_newmap unless MAP says otherwise, no bots, a match of up to 31 rounds)
// and each client under an X server of its own. It saves FOLDER/first_kill_{a,b}.png at the first kill,
// FOLDER/mid_round_{spectating,alive}.png for the third, prints the figures, and ends with 0 once all of that was seen,
// 1 with the reason otherwise.

#include "engine/core/clock.h"
#include "engine/io/files.h"
#include "support/child_process.h"
#include "support/dedicated_server_line.h"
#include "support/driven_client.h"
#include "support/folders.h"
#include "support/free_port.h"

#include <fmt/format.h>

#include <cstdio>
#include <memory>

using namespace kovar;

namespace {

/// Long enough for many rounds, as a side may win several in a row.
constexpr double FightSeconds = 600;
/// A round's battle, its pause and the next buy time.
constexpr double RoundSeconds = 150;

int Fail(const std::string& reason, const std::vector<const ChildProcess*>& processes) {
    std::fprintf(stderr, "driven_fight: %s\n", reason.c_str());
    for (const ChildProcess* process : processes) {
        const std::string output = process->Output();
        std::fprintf(stderr, "---\n%s\n", output.substr(output.size() > 6000 ? output.size() - 6000 : 0).c_str());
    }
    return 1;
}

} // namespace

int main(int count, char** arguments) {
    if (count < 2) {
        std::fprintf(stderr, "Usage: driven_fight FOLDER [MAP]\n");
        return 2;
    }
    const std::filesystem::path folder = arguments[1];
    const std::string map = count > 2 ? arguments[2] : "de_newmap";
    SystemClock clock;
    const double begin = clock.Seconds();

    const TemporaryFolder settings;
    const std::filesystem::path config = settings.Path() / "config.json";
    Files::WriteAtomically(config, R"({"SpawnBots": false, "ShowDebugStartMenu": true, "MaxTeamScore": 16})");
    const std::uint16_t port = FreePort();
    ChildProcess server("kovar", DedicatedServerLine(port, map, {"-config", config.string()}));
    if (!server.WaitForOutput("The network has started as a server")) {
        return Fail("the server did not start", {&server});
    }

    DrivenClient a(port, config);
    if (!a.WaitForReport("alive")) {
        return Fail("the first client did not join", {&server, &a.Game()});
    }
    DrivenClient b(port, config);
    if (!b.WaitForReport("alive")) {
        return Fail("the second client did not join", {&server, &a.Game(), &b.Game()});
    }
    const auto joined = [](const DrivenClient& client) {
        for (const std::string& report : client.Reports()) {
            if (report.starts_with("joins the ")) {
                return report;
            }
        }
        return std::string("did not choose");
    };
    std::printf("a %s, b %s\n", joined(a).c_str(), joined(b).c_str());
    if (joined(a).substr(0, 20) == joined(b).substr(0, 20)) {
        return Fail("both clients are on one side", {&a.Game(), &b.Game()});
    }

    // The fight: screenshots at the first kill, then on until each has killed the other.
    const double bothIn = clock.Seconds();
    std::optional<double> firstKill;
    for (const double end = clock.Seconds() + FightSeconds; a.Kills() == 0 || b.Kills() == 0;
         clock.SleepUntil(clock.Seconds() + 0.05)) {
        if (!firstKill && a.Kills() + b.Kills() > 0) {
            firstKill = clock.Seconds();
            a.Screenshot(folder / "first_kill_a.png");
            b.Screenshot(folder / "first_kill_b.png");
        }
        if (clock.Seconds() > end || !server.IsRunning() || !a.Game().IsRunning() || !b.Game().IsRunning()) {
            return Fail(fmt::format("no kill each way: a killed {}, b killed {}", a.Kills(), b.Kills()),
                        {&server, &a.Game(), &b.Game()});
        }
    }
    const double eachWay = clock.Seconds();
    clock.SleepUntil(clock.Seconds() + 1); // for the victim's line
    std::printf("both in %.1f s after the start; the first kill %.1f s later, a kill each way %.1f s later\n",
                bothIn - begin, firstKill.value_or(0) - bothIn, eachWay - bothIn);
    std::printf("kills: a %d, b %d; deaths: a %d, b %d; rounds fought: %d\n", a.Kills(), b.Kills(), a.Deaths(),
                b.Deaths(), a.Count("round battle"));

    // A third joins during a battle: he spectates, and plays in the next round. A battle that ends before he is in
    // gives him another try at the next.
    std::unique_ptr<DrivenClient> third;
    for (int attempt = 0; !third; ++attempt) {
        const int battles = a.Count("round battle");
        if (attempt == 3 || !a.WaitForReport("round battle", RoundSeconds, battles + 1)) {
            return Fail("no battle to join", {&server, &a.Game()});
        }
        clock.SleepUntil(clock.Seconds() + 1);
        third = std::make_unique<DrivenClient>(port, config);
        if (!third->WaitForReport("spectating")) {
            return Fail("the third client does not spectate", {&server, &third->Game()});
        }
        const std::vector<std::string> early = third->Reports();
        if (std::ranges::count(early, "alive") > 0) {
            return Fail("the third client played before he spectated", {&third->Game()});
        }
        if (std::ranges::count(early, "round battle") == 0) {
            std::printf("the battle ended before the third client was in; again\n");
            third.reset();
        }
    }
    DrivenClient& c = *third;
    // The observer's view settles first.
    clock.SleepUntil(clock.Seconds() + 3);
    c.Screenshot(folder / "mid_round_spectating.png");
    if (!c.WaitForReport("alive", RoundSeconds)) {
        return Fail("the third client did not spawn", {&server, &c.Game()});
    }
    const std::vector<std::string> reports = c.Reports();
    const auto spectating = std::ranges::find(reports, "spectating");
    const auto nextRound = std::find(spectating, reports.end(), "round buying");
    if (nextRound == reports.end() || std::find(nextRound, reports.end(), "alive") == reports.end()) {
        return Fail("the third client came alive outside the next round", {&c.Game()});
    }
    // In the battle, past the buy menu and the one-time question.
    if (!c.WaitForReport("round battle", RoundSeconds, c.Count("round battle") + 1)) {
        return Fail("no battle for the third client", {&server, &c.Game()});
    }
    clock.SleepUntil(clock.Seconds() + 2);
    c.Screenshot(folder / "mid_round_alive.png");
    std::printf("the third client spectated and spawned in the next round, %.1f s in all\n", clock.Seconds() - begin);
    std::printf("screenshots in %s\n", std::filesystem::absolute(folder).c_str());
    return 0;
}
