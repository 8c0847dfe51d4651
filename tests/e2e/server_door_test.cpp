#include "engine/core/strings.h"
#include "engine/io/files.h"
#include "support/child_process.h"
#include "support/dedicated_server_line.h"
#include "support/folders.h"
#include "support/free_port.h"

#include <gmock/gmock.h>

#include <list>
#include <set>
#include <thread>

namespace kovar {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
/// A sanitized server spends several times the processor on the same work.
constexpr double Slowness = 4;
#else
constexpr double Slowness = 1;
#endif

/// A dedicated server on de_port without bots, started with `more` on its command line, and a holder of
/// connections that it can tell from the players by their address.
class ServerDoor : public testing::Test {
protected:
    void Start(std::vector<std::string> more = {}) {
        Files::WriteAtomically(_folder.Path() / "config.json", R"({"SpawnBots": false})");
        more.insert(more.end(), {"-config", (_folder.Path() / "config.json").string()});
        _server.emplace("kovar", DedicatedServerLine(Port, "de_port", more));
        ASSERT_TRUE(_server->WaitForOutput("The network has started as a server")) << _server->Output();
    }

    ChildProcess& Server() { return *_server; }

    /// With `packetsPerTick`, each connection floods the server with requests.
    ChildProcess Hold(int connections, int packetsPerTick = 0) const {
        std::vector<std::string> arguments{std::to_string(Port), HolderAddress, std::to_string(connections)};
        if (packetsPerTick > 0) {
            arguments.push_back(std::to_string(packetsPerTick));
        }
        return {"connection_holder", arguments};
    }

    /// The arguments of `match_client`: with `loadSeconds`, it is a phone that takes so long to load the map.
    std::vector<std::string> PlayerLine(std::string_view role = "honest",
                                        std::optional<double> loadSeconds = {}) const {
        std::vector<std::string> arguments{std::to_string(Port), std::string(role)};
        if (loadSeconds) {
            arguments.push_back(std::to_string(*loadSeconds));
        }
        return arguments;
    }

    ChildProcess Player(std::string_view role = "honest", std::optional<double> loadSeconds = {}) const {
        return {"match_client", PlayerLine(role, loadSeconds)};
    }

    static std::vector<std::string> LinesWith(const ChildProcess& process, std::string_view part) {
        std::vector<std::string> found;
        for (const std::string& line : Strings::Split(process.Output(), '\n')) {
            if (line.find(part) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    /// Waits until the holder has `count` lines that hold `part`.
    static bool WaitForLines(const ChildProcess& holder, std::string_view part, size_t count, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (LinesWith(holder, part).size() < count) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    /// The pings in ms that a watching player wrote after its first `skip` lines.
    static std::vector<double> Pings(const ChildProcess& player, size_t skip) {
        std::vector<double> pings;
        const std::vector<std::string> lines = Strings::Split(player.Output(), '\n');
        for (size_t i = skip; i < lines.size(); ++i) {
            if (const auto at = lines[i].find(" ping="); lines[i].starts_with("round ") && at != std::string::npos) {
                pings.push_back(std::stod(lines[i].substr(at + 6)));
            }
        }
        return pings;
    }

    static double Mean(const std::vector<double>& values) {
        double sum = 0;
        for (const double value : values) {
            sum += value;
        }
        return values.empty() ? 0 : sum / static_cast<double>(values.size());
    }

    /// The server's processor time over the next `seconds`, in ms a second.
    double ServerMillisecondsPerSecond(double seconds) {
        const double before = Server().CpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return (Server().CpuSeconds() - before) * 1e3 / seconds;
    }

    const std::uint16_t Port = FreePort();
    const std::string HolderAddress = FreeLoopbackAddress(Port);

private:
    TemporaryFolder _folder;
    std::optional<ChildProcess> _server;
};

TEST_F(ServerDoor, FortyConnectionsFromOneAddressLeaveRoomForAPlayerWhoJoins) {
    Start();
    const ChildProcess holder = Hold(40);
    ASSERT_TRUE(WaitForLines(holder, "connected ", 40, 20)) << holder.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1)); // for the refusals
    const auto held = LinesWith(holder, "connected ").size() - LinesWith(holder, "refused ").size();
    EXPECT_GE(held, 2) << "friends behind one router";
    EXPECT_LE(held, 8) << holder.Output();

    ChildProcess player = Player();
    ASSERT_TRUE(player.WaitForOutput("joined ", 30)) << player.Output() << Server().Output();
    EXPECT_THAT(LinesWith(holder, "ended "), SizeIs(0)) << "it does not make room by ending the others";
}

TEST_F(ServerDoor, ConnectionsThatNeverLoadAreEndedAtTheLoadTimeoutAndAPlayerStays) {
    constexpr double timeout = 4;
    Start({"-loadtimeout", "4"});
    ChildProcess player = Player();
    ASSERT_TRUE(player.WaitForOutput("joined ", 30)) << player.Output() << Server().Output();
    const ChildProcess holder = Hold(3);
    ASSERT_TRUE(WaitForLines(holder, "ended ", 3, timeout + 10)) << holder.Output() << Server().Output();
    for (const std::string& line : LinesWith(holder, "ended ")) {
        const double seconds = std::stod(line.substr(line.rfind(' ') + 1));
        EXPECT_GE(seconds, timeout) << line;
        EXPECT_LE(seconds, timeout + 1) << line;
    }
    EXPECT_THAT(LinesWith(holder, "refused "), SizeIs(0));

    // The player, who has been in for longer than that, is not ended with them.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_THAT(LinesWith(Server(), "Ended "), SizeIs(3)) << Server().Output();
    EXPECT_THAT(Server().Output(), Not(HasSubstr("Ended 127.0.0.1:"))) << Server().Output();
    EXPECT_THAT(Server().ErrorLines(), testing::IsEmpty());
}

/// The load and the side choice have times of their own, here their defaults: 180 s for the load and then 60 s to get
/// a player. Before, one time of 60 s ran from admission and covered both. A phone that loads for 90 s joins; so does
/// one that loads for 15 s and then keeps a dialog over the side choice for 30 s, so that the countdown of 20 s, which
/// stands under the dialog, chooses 50 s after the load. That a connection that never loads is still ended at its
/// setting, the test above shows.
TEST_F(ServerDoor, ALoadAndASideChoiceThatTogetherTakeLongerThanEitherTimeStillJoin) {
    constexpr double slowLoad = 90;
    Start();
    const auto started = std::chrono::steady_clock::now();
    ChildProcess slow = Player("honest", slowLoad);
    ChildProcess dialog = Player("dialog", 15);

    ASSERT_TRUE(dialog.WaitForOutput("dialog closed", 60)) << dialog.Output() << Server().Output();
    ASSERT_TRUE(dialog.WaitForOutput("joined ", 30)) << dialog.Output() << Server().Output();
    const std::chrono::duration<double> dialogJoined = std::chrono::steady_clock::now() - started;
    EXPECT_GE(dialogJoined.count(), 15 + 30 + 20) << "the countdown chose";
    ASSERT_TRUE(slow.WaitForOutput("joined ", slowLoad + 15)) << slow.Output() << Server().Output();
    const std::chrono::duration<double> slowJoined = std::chrono::steady_clock::now() - started;
    EXPECT_GE(slowJoined.count(), slowLoad);
    std::printf("joined after %.1f s the phone that loads for 90 s, after %.1f s the one with the dialog\n",
                slowJoined.count(), dialogJoined.count());

    EXPECT_TRUE(slow.IsRunning() && dialog.IsRunning());
    EXPECT_THAT(slow.Output() + dialog.Output(), Not(HasSubstr("lost")));
    EXPECT_THAT(LinesWith(Server(), "Ended "), SizeIs(0)) << Server().Output();
    EXPECT_THAT(Server().ErrorLines(), testing::IsEmpty());
}

/// Sixteen friends behind one address, eight of them joining at the same moment and then eight more, all play in one
/// match; from another address, forty connections that never load hold no more than eight places.
TEST_F(ServerDoor, SixteenPlayersFromOneAddressAllPlayWhileFortyThatNeverLoadFromAnotherLeaveRoom) {
    Start();
    const ChildProcess holder = Hold(40);
    ASSERT_TRUE(WaitForLines(holder, "connected ", 40, 20)) << holder.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1)); // for the refusals
    EXPECT_LE(LinesWith(holder, "connected ").size() - LinesWith(holder, "refused ").size(), 8) << holder.Output();

    std::list<ChildProcess> players;
    std::set<std::string> ids;
    for (int wave = 0; wave < 2; ++wave) {
        const auto first = players.size();
        for (int i = 0; i < 8; ++i) {
            players.emplace_back("match_client", PlayerLine());
        }
        for (auto player = std::next(players.begin(), static_cast<long>(first)); player != players.end(); ++player) {
            ASSERT_TRUE(player->WaitForOutput("joined ", 60)) << player->Output() << Server().Output();
            const std::string line = LinesWith(*player, "joined ").front();
            ids.insert(line.substr(line.find("joined ") + 7));
        }
    }
    ASSERT_EQ(ids.size(), 16);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (ChildProcess& player : players) {
        EXPECT_TRUE(player.IsRunning()) << player.Output();
        for (const std::string& id : ids) {
            EXPECT_THAT(player.Output(), HasSubstr("view " + id + " ")) << "each sees every other";
        }
    }
    EXPECT_THAT(Server().ErrorLines(), testing::IsEmpty());
}

/// Seven connections from one address that never load, each sending 32 packets a tick full of requests: what an
/// honest client sends and what his allowance takes are read, and the rest is dropped unread.
TEST_F(ServerDoor, AFloodOfRequestsCostsTheServerLittleAndAPlayerNoPing) {
    Start();
    ChildProcess player = Player();
    ASSERT_TRUE(player.WaitForOutput("joined ", 30)) << player.Output() << Server().Output();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    size_t lines = Strings::Split(player.Output(), '\n').size();
    const double quietCpu = ServerMillisecondsPerSecond(5);
    const double quietPing = Mean(Pings(player, lines));

    const ChildProcess flood = Hold(7, 32);
    ASSERT_TRUE(WaitForLines(flood, "connected ", 7, 20)) << flood.Output();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    lines = Strings::Split(player.Output(), '\n').size();
    const double floodCpu = ServerMillisecondsPerSecond(5);
    const double floodPing = Mean(Pings(player, lines));

    std::printf("server processor: %.1f ms/s quiet, %.1f under the flood; ping: %.1f ms quiet, %.1f under the flood\n",
                quietCpu, floodCpu, quietPing, floodPing);
    EXPECT_THAT(LinesWith(flood, "refused "), SizeIs(0));
    EXPECT_LT(floodCpu, 80 * Slowness);
    EXPECT_GT(quietPing, 0);
    EXPECT_LT(floodPing, quietPing + 10);
    EXPECT_TRUE(player.IsRunning()) << player.Output();
    EXPECT_THAT(player.Output(), Not(HasSubstr("lost")));
}

} // namespace
} // namespace kovar
