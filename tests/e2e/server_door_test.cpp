#include "engine/core/strings.h"
#include "engine/io/files.h"
#include "support/child_process.h"
#include "support/dedicated_server_line.h"
#include "support/folders.h"
#include "support/free_port.h"

#include <gmock/gmock.h>

#include <thread>

namespace kovar {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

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

    ChildProcess Hold(int connections) const {
        return {"connection_holder", {std::to_string(Port), HolderAddress, std::to_string(connections)}};
    }

    ChildProcess Player() const { return {"match_client", {std::to_string(Port), "honest"}}; }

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

TEST_F(ServerDoor, ConnectionsWithoutAPlayerAreEndedAtTheJoinTimeoutAndAPlayerStays) {
    constexpr double timeout = 4;
    Start({"-jointimeout", "4"});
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

} // namespace
} // namespace kovar
