#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "engine/io/files.h"
#include "support/child_process.h"
#include "support/dedicated_server_line.h"
#include "support/driven_client.h"
#include "support/folders.h"
#include "support/free_port.h"
#include "support/handshake_flood.h"
#include "support/stand_in_load_balancer.h"
#include "support/stand_in_sidecar.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <thread>

namespace kovar {
namespace {

using testing::HasSubstr;

/// {"map":"Test_Shooting"}
constexpr std::string_view RangeMatchmaking = "eyJtYXAiOiJUZXN0X1Nob290aW5nIn0=";
/// {"map":"de_port"}, where bots fight.
constexpr std::string_view PortMatchmaking = "eyJtYXAiOiJkZV9wb3J0In0=";

std::vector<std::string> Server(int port, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"-batchmode", "-nographics", "-serverport", std::to_string(port)};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(DedicatedServerProcess, WaitsForAClientThatABotFindsThroughTheBalancer) {
    const int port = FreePort();
    ChildProcess server("kovar", Server(port, {"-noagones", "-matchmakingData", std::string(RangeMatchmaking)}));
    ASSERT_TRUE(server.WaitForOutput("Start game server on port: " + std::to_string(port))) << server.Output();

    // The balancer's port is the client's own, so the stand-in takes another loopback address.
    const std::string address = FreeLoopbackAddress(StandInLoadBalancer::ClientPort);
    StandInLoadBalancer balancer(StandInLoadBalancer::ClientPort, address);
    balancer.Answer(StandInLoadBalancer::Behaviour::Answer, {"127.0.0.1", port, Guid::New(), "Test_Shooting"});
    const TemporaryFolder folder;
    const std::string config = folder.Path() / "bot.json";
    Files::WriteAtomically(config, R"({"LoadBalancingIP": [")" + address + "\"]}");
    ChildProcess bot("kovar", {"-batchmode", "-nographics", "-bot", "-config", config});
    ASSERT_TRUE(bot.WaitForOutput("RequestServerResponse: 127.0.0.1 " + std::to_string(port))) << bot.Output();
    ASSERT_TRUE(bot.WaitForOutput("The network has started")) << bot.Output();
    const auto received = balancer.Received();
    ASSERT_EQ(received.size(), 1);
    const auto& request = static_cast<const MasterServerProtocol::RequestServer&>(*received[0]);
    EXPECT_EQ(request.MatchmakingData, R"({"tier":"1"})");
    EXPECT_EQ(request.GameInfo->GameName, "Kovar");

    EXPECT_TRUE(server.IsRunning());

    // Noise at the match port: no error, and the server goes on.
    const int noise = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<std::uint16_t>(port));
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::mt19937 random(7);
    std::array<std::uint8_t, 1400> datagram{};
    for (int sent = 0; sent < 100'000; ++sent) {
        const auto size = random() % datagram.size() + 1;
        for (std::size_t i = 0; i < size; ++i) {
            datagram[i] = static_cast<std::uint8_t>(random());
        }
        ::sendto(noise, datagram.data(), size, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
        if (sent % 1000 == 999) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // lets the kernel's buffer drain
        }
    }
    ::close(noise);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(server.IsRunning());
    EXPECT_TRUE(bot.IsRunning());
    EXPECT_THAT(bot.Output(), Not(HasSubstr("Disconnected"))) << bot.Output();

    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
    EXPECT_THAT(server.Output(), Not(HasSubstr(" error "))) << server.Output();
}

/// A bot client that asks a stand-in balancer, which sends it to a server on a loopback port, for a match of one
/// round on de_port, where the server's bots fight it out. The balancer's port is fixed, so each match has a loopback
/// address of its own.
class ShortMatch {
public:
    explicit ShortMatch(int serverPort)
        : _balancerAddress(FreeLoopbackAddress(StandInLoadBalancer::ClientPort)),
          _balancer(StandInLoadBalancer::ClientPort, _balancerAddress) {
        _balancer.Answer(StandInLoadBalancer::Behaviour::Answer, {"127.0.0.1", serverPort, Guid::New(), "de_port"});
        Files::WriteAtomically(ServerConfig(), R"({"MaxTeamScore": 1})");
        Files::WriteAtomically(_folder.Path() / "bot.json", R"({"LoadBalancingIP": [")" + _balancerAddress + "\"]}");
    }

    std::string ServerConfig() const { return _folder.Path() / "server.json"; }

    ChildProcess JoinBot() const {
        return ChildProcess("kovar", {"-batchmode", "-nographics", "-bot", "-config", _folder.Path() / "bot.json"});
    }

private:
    TemporaryFolder _folder;
    std::string _balancerAddress;
    StandInLoadBalancer _balancer;
};

TEST(DedicatedServerProcess, PlaysTheMatchOutWithARealClientAndEndsWithCodeZero) {
    const int port = FreePort();
    const ShortMatch match(port);
    ChildProcess server("kovar", Server(port, {"-noagones", "-matchmakingData", std::string(PortMatchmaking), "-config",
                                               match.ServerConfig()}));
    ASSERT_TRUE(server.WaitForOutput("Start game server on port: " + std::to_string(port))) << server.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(server.IsRunning()) << "it waits for a client";

    ChildProcess bot = match.JoinBot();
    EXPECT_EQ(server.Wait(300), 0) << server.Output();
    EXPECT_THAT(server.Output(), Not(HasSubstr(" error "))) << server.Output();
    EXPECT_THAT(bot.Output(), HasSubstr("RequestServerResponse: 127.0.0.1 " + std::to_string(port)));
}

TEST(DedicatedServerProcess, AsksTheSidecarForItsShutdownAtTheEndOfTheMatch) {
    StandInSidecar sidecar;
    const int port = FreePort();
    const ShortMatch match(port);
    ChildProcess server(
        "kovar", Server(port, {"-matchmakingData", std::string(PortMatchmaking), "-config", match.ServerConfig()}),
        {{"AGONES_SDK_HTTP_PORT", std::to_string(sidecar.Port())}});
    ASSERT_TRUE(server.WaitForOutput("Server - Ready")) << server.Output();
    EXPECT_EQ(sidecar.Calls("/shutdown"), 0);

    ChildProcess bot = match.JoinBot();
    // It ends by itself too, once the request has gone out.
    EXPECT_EQ(server.Wait(300), 0) << server.Output();
    EXPECT_THAT(server.Output(), HasSubstr("Started game server shutdown using Agones SDK"));
    EXPECT_EQ(sidecar.Calls("/shutdown"), 1);
}

TEST(DedicatedServerProcess, ServesTheSidecarAndEndsWithCodeOneWithoutIt) {
    StandInSidecar sidecar;
    sidecar.SetLabels({{"matchmaking_map", "Test_Shooting"}});
    ChildProcess server("kovar", Server(FreePort(), {"-matchmakingData", std::string(RangeMatchmaking)}),
                        {{"AGONES_SDK_HTTP_PORT", std::to_string(sidecar.Port())}});
    ASSERT_TRUE(server.WaitForOutput("Server - Ready")) << server.Output();
    ASSERT_TRUE(server.WaitForOutput("mm data extracted: {\"map\":\"Test_Shooting\"}")) << server.Output();
    for (int waited = 0; waited < 100 && sidecar.Calls("/health") < 2; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_GE(sidecar.Calls("/health"), 2);
    EXPECT_GE(sidecar.Calls("/watch/gameserver"), 1);
    EXPECT_EQ(sidecar.Calls("/ready"), 1);
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);

    ChildProcess alone("kovar", Server(FreePort(), {"-matchmakingData", std::string(RangeMatchmaking)}),
                       {{"AGONES_SDK_HTTP_PORT", std::to_string(FreePort())}});
    EXPECT_EQ(alone.Wait(), 1);
    EXPECT_THAT(alone.Output(), HasSubstr("Server - Failed to connect, exiting"));
}

/// The fields "KEY=VALUE" of the last line that `watcher` wrote beginning with `prefix`. A word without "=" belongs to
/// the value before it, as in "name=Two Words".
std::map<std::string, std::string> LastFields(const ChildProcess& watcher, std::string_view prefix) {
    std::map<std::string, std::string> fields;
    for (const std::string& line : Strings::Split(watcher.Output(), '\n')) {
        if (!line.starts_with(prefix)) {
            continue;
        }
        fields.clear();
        std::string* last = nullptr;
        for (const std::string& field : Strings::Split(line.substr(prefix.size()), ' ')) {
            if (const auto equals = field.find('='); equals != std::string::npos) {
                last = &(fields[field.substr(0, equals)] = field.substr(equals + 1));
            } else if (last) {
                *last += " " + field;
            }
        }
    }
    return fields;
}

/// The fields of the last "view ID ..." line that `watcher` wrote about the player ID.
std::map<std::string, std::string> LastView(const ChildProcess& watcher, std::string_view id) {
    return LastFields(watcher, "view " + std::string(id) + " ");
}

int Occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

/// A headless player's process, and the id of the entity that it was given.
struct HeadlessPlayer {
    HeadlessPlayer(int port, std::string_view role)
        : Process("match_client", {std::to_string(port), std::string(role)}) {}

    ChildProcess Process;
    std::string Id;
};

/// A dedicated server on de_port without bots, and the headless players of `match_client` that join it, each in a
/// process of its own. The players end before the server.
class HeadlessMatch {
public:
    HeadlessMatch() : _dedicated("de_port") {}

    /// Starts the server, then a player in each of `roles` in turn once the one before has joined. False, with the
    /// reason added to the test's failures, if one of them does not come up.
    [[nodiscard]] bool Start(std::initializer_list<std::string_view> roles) {
        if (!_dedicated.Started()) {
            ADD_FAILURE() << "the server: " << Server().Output();
            return false;
        }
        return std::ranges::all_of(roles, [this](std::string_view role) { return Join(role); });
    }

    /// Starts one more player in `role` and waits until it has joined.
    [[nodiscard]] bool Join(std::string_view role) {
        HeadlessPlayer& player = _players.emplace_back(_dedicated.Port(), role);
        if (!player.Process.WaitForOutput("joined ")) {
            ADD_FAILURE() << role << ": " << player.Process.Output();
            return false;
        }
        const std::string output = player.Process.Output();
        const auto at = output.find("joined ") + 7;
        player.Id = output.substr(at, output.find('\n', at) - at);
        return true;
    }

    ChildProcess& Server() { return _dedicated.Process(); }
    /// The player started `index`th.
    HeadlessPlayer& Player(std::size_t index) { return *std::next(_players.begin(), static_cast<long>(index)); }

private:
    ServerForDrivenClients _dedicated;
    std::list<HeadlessPlayer> _players;
};

TEST(DedicatedServerProcess, RefusesWhatAModifiedClientAsksForWhileAnHonestOneWatches) {
    HeadlessMatch match;
    ASSERT_TRUE(match.Start({"honest", "hostile"}));
    ChildProcess& server = match.Server();
    auto& [honest, mine] = match.Player(0);
    auto& [hostile, theirs] = match.Player(1);
    ASSERT_TRUE(honest.WaitForOutput("view " + theirs + " ")) << honest.Output();
    const auto before = std::pair(LastView(honest, mine), LastView(honest, theirs));

    // Once the battle is on, away from every zone: a free rifle and grenade, a paid rifle and pistol, the bonus 20
    // times, 50 profiles, and a free rifle for the honest player.
    ASSERT_TRUE(hostile.WaitForOutput("sent", 120)) << hostile.Output();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    ASSERT_TRUE(server.IsRunning()) << server.Output();
    for (const auto& [id, was] : {std::pair(mine, before.first), std::pair(theirs, before.second)}) {
        const auto now = LastView(honest, id);
        EXPECT_EQ(now.at("name"), was.at("name")) << id;
        EXPECT_EQ(now.at("money"), "1000") << id << ": the start money, and no more or less";
        EXPECT_EQ(now.at("primary"), "-1") << id;
        EXPECT_EQ(now.at("grenade"), "0") << id;
        EXPECT_EQ(now.at("secondary"), was.at("secondary")) << id << ": the pistol of the respawn";
    }
    EXPECT_EQ(Occurrences(honest.Output(), "heard join Forged"), 0);
    const std::string log = server.Output();
    EXPECT_LE(Occurrences(log, "SPOTTED RequireBonusEvent"), 1) << "at most the first claim is heeded";
    EXPECT_LE(Occurrences(log, ": refused"), 4) << "a line a second for each kind";
    EXPECT_THAT(server.ErrorLines(), testing::IsEmpty());

    // It still serves: the watcher hears of the round going on.
    const auto lines = Strings::Split(honest.Output(), '\n').size();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_GT(Strings::Split(honest.Output(), '\n').size(), lines + 2);
    EXPECT_TRUE(server.IsRunning() && honest.IsRunning() && hostile.IsRunning());
}

TEST(DedicatedServerProcess, HonestPlayersJoinAndRejoinDuringAFloodOfHandshakesFromAnotherAddress) {
    ServerForDrivenClients dedicated("de_port");
    ASSERT_TRUE(dedicated.Started()) << dedicated.Process().Output();
    const std::uint16_t port = dedicated.Port();
    const HandshakeFlood flood(FreeLoopbackAddress(port), port);
    std::this_thread::sleep_for(std::chrono::seconds(1)); // far more handshakes than the server has peers
    const auto join = [&] {
        auto client =
            std::make_unique<ChildProcess>("match_client", std::vector<std::string>{std::to_string(port), "honest"});
        EXPECT_TRUE(client->WaitForOutput("joined ", 5)) << client->Output();
        return client;
    };

    // Two friends behind one router, then the first again at once after his game was killed, while the server still
    // holds his old connection.
    std::unique_ptr<ChildProcess> first = join();
    const std::unique_ptr<ChildProcess> second = join();
    first->Signal(SIGKILL);
    first->Wait();
    first = join();

    EXPECT_GT(flood.Sent(), 300) << "several times as many as the server has peers";
    EXPECT_TRUE(dedicated.Process().IsRunning());
    EXPECT_TRUE(second->IsRunning()) << second->Output();
    EXPECT_THAT(dedicated.Process().ErrorLines(), testing::IsEmpty());
}

TEST(DedicatedServerProcess, AModifiedClientCopiesNoLivingPlayersGunCrossesNoSideAliveAndShowsNoControls) {
    // A defender who watches and stays alive, which keeps the round going; and two attackers: an honest owner of a
    // pistol, who also watches, and a modified client beside him.
    HeadlessMatch match;
    ASSERT_TRUE(match.Start({"honest", "owner", "intruder"}));
    ChildProcess& server = match.Server();
    ChildProcess& defender = match.Player(0).Process;
    auto& [owner, his] = match.Player(1);
    auto& [intruder, mine] = match.Player(2);
    const auto seen = [&](const std::string& id) { return LastView(owner, id); };

    // Its name is "Ev\x01il\x1b[31m\x07Twin\tke\x7f\u0085\u202E\u2067\u2029\u2060\uFEFF\u200B": it is shown, announced
    // and logged without the controls, the bidirectional ones, the separator and the invisible ones.
    const std::string shown = "Evil[31mTwinke";
    EXPECT_TRUE(server.WaitForOutput(shown + " asked for weapon_trivet free", 10)) << server.Output();
    ASSERT_TRUE(owner.WaitForOutput("view " + mine + " ")) << owner.Output();
    EXPECT_EQ(seen(mine).at("name"), shown);
    EXPECT_THAT(owner.Output(), HasSubstr("heard join " + shown + "\n"));

    // Beside the owner, who lives: his pistol is his own.
    ASSERT_TRUE(owner.WaitForOutput("bought", 90)) << owner.Output();
    ASSERT_TRUE(intruder.WaitForOutput("near", 60)) << intruder.Output();
    const auto before = std::pair(LastView(defender, his), LastView(defender, mine));
    ASSERT_NE(before.first.at("secondary"), before.second.at("secondary")) << "he bought another pistol";
    ASSERT_TRUE(intruder.WaitForOutput("copied")) << intruder.Output();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(seen(his).at("dead"), "0");
    EXPECT_EQ(LastView(defender, his).at("secondary"), before.first.at("secondary"));
    EXPECT_EQ(LastView(defender, mine).at("secondary"), before.second.at("secondary"))
        << "no copy of a living player's gun";

    // Dead, he leaves it on offer, and a pick-up takes it free.
    ASSERT_TRUE(intruder.WaitForOutput("picked", 30)) << intruder.Output() << owner.Output();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(seen(his).at("dead"), "1");
    EXPECT_EQ(seen(his).at("team"), "1") << "he switched sides the honest way, dying first";
    EXPECT_EQ(LastView(defender, mine).at("secondary"), before.first.at("secondary"));
    EXPECT_EQ(LastView(defender, mine).at("money"), before.second.at("money"));

    // With the bomb it switches sides alive, in the middle of the battle: it dies first, and the bomb drops once.
    ASSERT_TRUE(intruder.WaitForOutput("carrying", 15)) << intruder.Output();
    ASSERT_TRUE(intruder.WaitForOutput("switched", 5)) << intruder.Output();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto after = seen(mine);
    EXPECT_EQ(after.at("team"), "1");
    EXPECT_EQ(after.at("dead"), "1");
    EXPECT_EQ(after.at("bomb"), "0");
    const auto round = LastFields(owner, "round ");
    EXPECT_EQ(round.at("dropped"), "1");
    EXPECT_EQ(round.at("mode"), "battle");

    for (const auto& [who, process] : {std::pair("server", &server), {"owner", &owner}, {"defender", &defender}}) {
        for (const std::string_view control : {"\x01", "\x1b", "\x07", "Twin\t", "\x7f", "\u0085", "\u202E", "\u2067",
                                               "\u2029", "\u2060", "\uFEFF", "\u200B"}) {
            EXPECT_EQ(Occurrences(process->Output(), control), 0)
                << who << ": " << testing::PrintToString(std::string(control));
        }
    }
}

TEST(DedicatedServerProcess, AWeaponBoughtOnceIsHeldOnceWhateverAModifiedClientPicksFromADeadPlayersDrop) {
    // Two defenders who watch and live, which keeps the round going; and three attackers: a donor who dies at once
    // with the pistol of the respawn, a modified client with an ingot that it bought, and an honest collector with a
    // tansy that he bought. Beside the donor's body the modified client picks his drop twice at once, the collector
    // picks it, the modified client dies and picks it dead, and the collector picks it again.
    HeadlessMatch match;
    ASSERT_TRUE(match.Start({"honest", "honest", "donor", "copier", "collector"}));
    ChildProcess& watcher = match.Player(0).Process;
    auto& [copier, hers] = match.Player(3);
    auto& [collector, his] = match.Player(4);
    ASSERT_TRUE(copier.WaitForOutput("bought", 90)) << copier.Output();
    ASSERT_TRUE(collector.WaitForOutput("bought", 10)) << collector.Output();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto paid = std::pair(LastView(watcher, hers), LastView(watcher, his));
    const std::string ingot = paid.first.at("pistol");
    const std::string tansy = paid.second.at("pistol");
    const std::string pistol = LastView(watcher, match.Player(2).Id).at("pistol");
    ASSERT_EQ((std::set<std::string>{ingot, tansy, pistol}.size()), 3) << watcher.Output();
    // How many of the five hold each pistol, as the server has it.
    const auto holders = [&] {
        std::map<std::string, int> count;
        for (std::size_t i = 0; i < 5; ++i) {
            ++count[LastView(watcher, match.Player(i).Id).at("pistol")];
        }
        return count;
    };

    // After the double pick, the collector's pick takes the donor's pistol: no copy of the ingot was left there.
    ASSERT_TRUE(copier.WaitForOutput("doubled", 60)) << copier.Output();
    ASSERT_TRUE(collector.WaitForOutput("collected", 10)) << collector.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(LastView(watcher, his).at("pistol"), pistol) << "the collector's, after the double pick";
    EXPECT_EQ(LastView(watcher, hers).at("pistol"), ingot);
    EXPECT_EQ(holders()[ingot], 1) << "ingots, of one bought";

    // Dead, the modified client takes nothing, and leaves nothing: the drop still offers the collector's tansy.
    ASSERT_TRUE(copier.WaitForOutput("dead picked", 10)) << copier.Output();
    ASSERT_TRUE(collector.WaitForOutput("collected again", 10)) << collector.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(match.Server().IsRunning()) << match.Server().Output();
    const auto now = std::pair(LastView(watcher, hers), LastView(watcher, his));
    EXPECT_EQ(now.first.at("dead"), "1");
    EXPECT_EQ(now.first.at("pistol"), ingot);
    EXPECT_EQ(now.second.at("pistol"), tansy) << "the collector's, after the dead pick";
    EXPECT_EQ(holders()[ingot], 1) << "ingots, of one bought";
    EXPECT_EQ(holders()[tansy], 1) << "tansies, of one bought";
    EXPECT_EQ(now.first.at("money"), paid.first.at("money")) << "paid once";
    EXPECT_EQ(now.second.at("money"), paid.second.at("money")) << "picked free";
}

TEST(DedicatedServerProcess, WhoJoinsInTheBattleWaitsHiddenForTheNextRoundWhateverHisClientAsks) {
    // A defender who watches, and an attacker who lives until 15 s into the battle and then changes sides, dying:
    // that ends the round. Every one of the players below asks to be in play.
    HeadlessMatch match;
    ASSERT_TRUE(match.Start({"honest", "owner"}));
    ChildProcess& watcher = match.Player(0).Process;
    ASSERT_TRUE(watcher.WaitForOutput("round mode=buying", 90)) << watcher.Output();
    const auto mode = [&] { return LastFields(watcher, "round ").at("mode"); };

    // One who joins in the buying phase is in play, and dies in the battle.
    ASSERT_TRUE(match.Join("rejoiner"));
    auto& [first, was] = match.Player(2);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(LastView(watcher, was).at("dead"), "0");
    EXPECT_EQ(LastView(watcher, was).at("hidden"), "0");
    ASSERT_TRUE(first.WaitForOutput("died", 60)) << first.Output();
    ASSERT_EQ(mode(), "battle");

    // He leaves and joins again at once, and an honest player joins by the side choice.
    first.Signal(SIGKILL);
    first.Wait();
    ASSERT_TRUE(match.Join("rejoiner"));
    ASSERT_TRUE(match.Join("buyer"));
    auto& [again, is] = match.Player(3);
    const std::string late = match.Player(4).Id;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (const std::string& id : {is, late}) {
        const auto view = LastView(watcher, id);
        EXPECT_EQ(view.at("dead"), "1") << id << " of " << is << ", " << late;
        EXPECT_EQ(view.at("hidden"), "1") << id;
    }
    const auto before = LastView(watcher, is);
    ASSERT_TRUE(again.WaitForOutput("tried", 10)) << again.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto after = LastView(watcher, is);
    EXPECT_EQ(after.at("dead"), "1");
    EXPECT_EQ(after.at("clip"), before.at("clip")) << "he fired nothing";

    // Until the next round, which puts them in play.
    SystemClock clock;
    for (const double end = clock.Seconds() + 60; mode() == "battle" && clock.Seconds() < end;) {
        clock.SleepUntil(clock.Seconds() + 0.2);
    }
    for (const double end = clock.Seconds() + 30; mode() != "buying" && clock.Seconds() < end;) {
        clock.SleepUntil(clock.Seconds() + 0.2);
    }
    ASSERT_EQ(mode(), "buying") << watcher.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(LastView(watcher, is).at("dead"), "0");
    EXPECT_EQ(LastView(watcher, late).at("dead"), "0");
}

/// How many rounds the clip of the player `id` lost, as `watcher` wrote each change of it.
int ShotsSeen(const ChildProcess& watcher, std::string_view id) {
    const std::string prefix = "clip " + std::string(id) + " ";
    int shots = 0;
    std::optional<int> last;
    for (const std::string& line : Strings::Split(watcher.Output(), '\n')) {
        if (line.starts_with(prefix)) {
            const int now = std::stoi(line.substr(prefix.size()));
            shots += last && now < *last ? *last - now : 0;
            last = now;
        }
    }
    return shots;
}

TEST(DedicatedServerProcess, AModifiedClientFiresNothingWhilePlantingOrDefusingAndBothStillComplete) {
    // Each sends commands that pull the trigger while the server has it planting or defusing, and watches the other.
    HeadlessMatch match;
    ASSERT_TRUE(match.Start({"defuser", "planter"}));
    auto& [defuser, mine] = match.Player(0);
    auto& [planter, theirs] = match.Player(1);
    ASSERT_TRUE(planter.WaitForOutput("planted", 180)) << planter.Output();
    ASSERT_TRUE(defuser.WaitForOutput("defused", 60)) << defuser.Output();
    EXPECT_THAT(planter.Output(), HasSubstr("planting"));
    EXPECT_THAT(defuser.Output(), HasSubstr("defusing"));
    EXPECT_TRUE(planter.WaitForOutput("heard defused", 5)) << "by the defuse, not the bomb's time";
    EXPECT_EQ(ShotsSeen(defuser, theirs), 0) << "rounds fired while planting";
    EXPECT_EQ(ShotsSeen(planter, mine), 0) << "rounds fired while defusing";
    EXPECT_THAT(match.Server().ErrorLines(), testing::IsEmpty());
}

/// The lines "KIND FRAME VALUE..." that `process` wrote, with the frame and the values, oldest first.
std::vector<std::vector<float>> Lines(const ChildProcess& process, std::string_view kind) {
    std::vector<std::vector<float>> found;
    const std::string prefix = std::string(kind) + " ";
    for (const std::string& line : Strings::Split(process.Output(), '\n')) {
        if (line.starts_with(prefix)) {
            std::vector<float>& values = found.emplace_back();
            for (const std::string& field : Strings::Split(line.substr(prefix.size()), ' ')) {
                values.push_back(std::stof(field));
            }
        }
    }
    return found;
}

/// The frame at which the liar began the phase `name`.
int PhaseFrame(const ChildProcess& liar, std::string_view name) {
    const std::string prefix = "phase " + std::string(name) + " ";
    for (const std::string& line : Strings::Split(liar.Output(), '\n')) {
        if (line.starts_with(prefix)) {
            return std::stoi(line.substr(prefix.size()));
        }
    }
    return -1;
}

/// A dedicated server on the shooting range with no bots, where by default nobody dies, a player in the role `target`,
/// and then a modified client in the role `shooter` that plays its phases against him.
struct ShootingRange {
    /// Runs until the shooter has written "phase done". False, with the reason added to the test's failures, if the
    /// server or a player does not come up, the shooter takes longer than `seconds`, or the server or target ends.
    [[nodiscard]] bool Play(std::string_view target, std::string_view shooter, double seconds) {
        const std::string config = _folder.Path() / "server.json";
        Files::WriteAtomically(config, Settings);
        Server.emplace("kovar", DedicatedServerLine(Port, "Test_Shooting", {"-config", config}));
        if (!Server->WaitForOutput("The network has started as a server")) {
            ADD_FAILURE() << "the server: " << Server->Output();
            return false;
        }
        Target.emplace("match_client", std::vector<std::string>{std::to_string(Port), std::string(target)});
        if (!Target->WaitForOutput("joined ")) {
            ADD_FAILURE() << target << ": " << Target->Output();
            return false;
        }
        Shooter.emplace("match_client", std::vector<std::string>{std::to_string(Port), std::string(shooter)});
        if (!Shooter->WaitForOutput("phase done", seconds)) {
            ADD_FAILURE() << shooter << ": " << Shooter->Output() << target << ": " << Target->Output();
            return false;
        }
        if (!Server->IsRunning() || !Target->IsRunning()) {
            ADD_FAILURE() << "the server: " << Server->Output();
            return false;
        }
        return true;
    }

    const int Port = FreePort();
    std::string Settings = R"({"SpawnBots": false, "NobodyCanDie": true})";
    std::optional<ChildProcess> Server;
    std::optional<ChildProcess> Target;
    std::optional<ChildProcess> Shooter;

private:
    TemporaryFolder _folder;
};

TEST(DedicatedServerProcess, KeepsTheGunAndTheFeetToItsOwnClockWhenAClientLiesAboutTime) {
    ShootingRange range;
    ASSERT_TRUE(range.Play("mark", "liar", 240));
    ChildProcess& server = *range.Server;
    ChildProcess& mark = *range.Target;
    ChildProcess& liar = *range.Shooter;
    const int rapid = PhaseFrame(liar, "rapid");
    const int pick = PhaseFrame(liar, "pick");
    const int silent = PhaseFrame(liar, "silent");
    const int done = PhaseFrame(liar, "done");

    // The pistol: 13 rounds, 6 frames apart, and a reload of 48 frames, all in the server's own frames. The marker
    // sees each change in the snapshot after it.
    constexpr int interval = 6;
    constexpr int reload = 48;
    std::optional<float> first;
    std::optional<float> empty;
    std::optional<float> full;
    for (const std::vector<float>& clip : Lines(mark, "clip")) {
        if (clip[0] < static_cast<float>(rapid)) {
            continue;
        }
        if (clip[1] == 12 && !first) {
            first = clip[0];
        } else if (clip[1] == 0 && first && !empty) {
            empty = clip[0];
        } else if (clip[1] > 0 && empty && !full) { // the first shot may come in the tick of the refill
            full = clip[0];
        }
    }
    ASSERT_TRUE(first && empty && full) << mark.Output();
    EXPECT_GE(*empty - *first, 12 * interval) << "the frames of the clip's first and last rounds";
    EXPECT_GE(*full - *empty, reload) << "the frames of the reload";

    // Hits of 22, and of 44 when critical, which an honest shot at this range is 15 % of the time; a hit that would
    // have killed gives the health back. Some 80 hits put the bound nearly four deviations above what chance gives.
    int hits = 0;
    int criticals = 0;
    float before = 100;
    for (const std::vector<float>& health : Lines(mark, "health")) {
        const float now = health[1];
        if (health[0] > static_cast<float>(pick) && health[0] < static_cast<float>(silent)) {
            const float lost = before - now;
            const bool known = now < before || before > 22;
            hits += known;
            criticals += known && (now < before ? lost > 30 : true);
        }
        before = now;
    }
    EXPECT_GE(hits, 60);
    EXPECT_LE(criticals, (0.15 + 0.15) * hits) << criticals << " critical hits of " << hits;

    // Three seconds without a command, then 60 at once: the newest few run, the backlog is dropped, and he moves no
    // faster than one and a half times the run over any half second.
    std::map<int, Vec2> drawn;
    for (const std::vector<float>& pos : Lines(mark, "pos")) {
        if (pos[0] >= static_cast<float>(silent) && pos[0] <= static_cast<float>(done)) {
            drawn[static_cast<int>(pos[0])] = {pos[1], pos[2]};
        }
    }
    float fastest = 0;
    for (auto from = drawn.begin(); from != drawn.end(); ++from) {
        const auto to = drawn.lower_bound(from->first + 15);
        if (to != drawn.end()) {
            fastest = std::max(fastest, glm::length(to->second - from->second) * 30 /
                                            static_cast<float>(to->first - from->first));
        }
    }
    ASSERT_FALSE(drawn.empty()) << mark.Output();
    const float burst = glm::length(drawn.rbegin()->second - drawn.begin()->second);
    EXPECT_GT(burst, 0.5f) << "the newest commands ran";
    EXPECT_LT(burst, 16 * 6.5f / 30) << "metres: the backlog did not";
    EXPECT_LE(fastest, 1.5f * 6.5f) << "metres a second";
    EXPECT_THAT(server.ErrorLines(), testing::IsEmpty());
}

TEST(DedicatedServerProcess, WindsAShotBackNoFurtherThanTheShooterCanHaveSeenWhenTheTargetHasGoneBehindCover) {
    ShootingRange range;
    ASSERT_TRUE(range.Play("hider", "backtracker", 120));
    ChildProcess& server = *range.Server;
    ChildProcess& hider = *range.Target;
    ChildProcess& shooter = *range.Shooter;
    const int honest = PhaseFrame(shooter, "honest");
    const int claim = PhaseFrame(shooter, "claim");
    const int done = PhaseFrame(shooter, "done");

    // The frame that it claimed while he still stood in the open, some 2.4 s before its first shot at where he had
    // stood: far more than the round trip of loopback and the interpolation, and within the history that the server
    // keeps.
    const std::vector<std::vector<float>> claims = Lines(shooter, "claims");
    const std::vector<std::vector<float>> leaves = Lines(hider, "leaves");
    ASSERT_TRUE(claims.size() == 1 && leaves.size() == 1) << shooter.Output() << hider.Output();
    const int claimed = static_cast<int>(claims[0][0]);
    EXPECT_LT(claimed + 3 * 6 + 2, static_cast<int>(leaves[0][0])) << "every frame claimed is one when he stood there";
    EXPECT_GE(claim - claimed, 30);
    EXPECT_LE(claim - claimed, 80);

    // As the hider sees them: the rounds in the shooter's clip at the last change by a frame, and the changes of his
    // own health between two frames, each a hit (of 16 beyond 18 m, 33 when critical, or one that would have killed
    // and gave the health back).
    const auto clip = [&](int frame) {
        float left = -1;
        for (const std::vector<float>& change : Lines(hider, "clip")) {
            if (change[0] <= static_cast<float>(frame)) {
                left = change[1];
            }
        }
        return left;
    };
    const auto hits = [&](int from, int to) {
        int count = 0;
        std::optional<float> before;
        for (const std::vector<float>& health : Lines(hider, "health")) {
            if (before && health[1] != *before && health[0] > static_cast<float>(from) &&
                health[0] <= static_cast<float>(to)) {
                ++count;
            }
            before = health[1];
        }
        return count;
    };
    // In the open, honest shots hit him. Behind the backstop for half a second he takes no damage from the shots at
    // where he stood, which the server fired but wound back no further than to behind the backstop.
    EXPECT_EQ(clip(honest) - clip(claim), 3);
    EXPECT_GE(hits(honest, claim), 1) << hider.Output();
    EXPECT_EQ(clip(claim) - clip(done), 4) << hider.Output();
    EXPECT_EQ(hits(claim, done), 0) << hider.Output();
    EXPECT_THAT(server.ErrorLines(), testing::IsEmpty());
}

TEST(DedicatedServerProcess, GivesNoShorterEquipClipOrReloadWhenAClientHeldItsFramesOrSentItsCommandsAheadAtOnce) {
    ShootingRange range;
    range.Settings = R"({"SpawnBots": false})"; // the kill pays for the second gun
    ASSERT_TRUE(range.Play("mark", "switcher", 240));
    ChildProcess& server = *range.Server;
    ChildProcess& mark = *range.Target;
    ChildProcess& switcher = *range.Shooter;

    // As the marker sees them, in the server's frames, each a frame at most after it happened: the first line of
    // `kind` from `from` on whose value `holds`.
    const auto first = [&](std::string_view kind, float from, const std::function<bool(float)>& holds) {
        for (const std::vector<float>& line : Lines(mark, kind)) {
            if (line[0] >= from && holds(line[1])) {
                return line;
            }
        }
        return std::vector<float>{};
    };
    const auto is = [](float wanted) { return [wanted](float value) { return value == wanted; }; };
    const auto any = [](float) { return true; };
    constexpr int seen = 2; // frames that a span between two of those lines may come out short
    constexpr int bank = 4;

    // After its frames were held for 1.5 s, the pistol's equip of 0.4 s.
    const std::vector<float> pistol = first("weapon", static_cast<float>(PhaseFrame(switcher, "switch")), is(1));
    ASSERT_FALSE(pistol.empty()) << mark.Output() << switcher.Output();
    const std::vector<float> shot = first("clip", pistol[0], is(12));
    ASSERT_FALSE(shot.empty()) << mark.Output();
    EXPECT_GE(shot[0] - pistol[0], 12 - seen) << "server frames from the switch to the first shot, after held frames";

    // Six frames with no command, and then those and 8 more at once: its count runs no further ahead of the
    // server's frames than the bank, in the pistol's clip (11 rounds 6 frames apart), in its reload by hand (1.6 s)
    // and in the bellows' equip (0.7 s).
    const std::vector<float> last = first("clip", shot[0], is(1));
    ASSERT_FALSE(last.empty()) << mark.Output();
    EXPECT_GE(last[0] - shot[0], 11 * 6 - bank - seen) << "server frames from the first round to the twelfth";
    const std::vector<float> reload = first("reload", static_cast<float>(PhaseFrame(switcher, "reload")), any);
    ASSERT_FALSE(reload.empty()) << mark.Output();
    const std::vector<float> full = first("clip", reload[0], is(13));
    ASSERT_FALSE(full.empty()) << mark.Output();
    EXPECT_GE(full[0] - reload[1], 48 - bank - seen) << "server frames from the start of the reload to its end";
    const std::vector<float> bellows = first("weapon", static_cast<float>(PhaseFrame(switcher, "withhold")), is(0));
    ASSERT_FALSE(bellows.empty()) << mark.Output();
    const std::vector<float> blast = first("primary", bellows[0], is(5));
    ASSERT_FALSE(blast.empty()) << mark.Output();
    EXPECT_GE(blast[0] - bellows[0], 21 - bank - seen) << "server frames from the switch to the first shot";
    EXPECT_THAT(server.ErrorLines(), testing::IsEmpty());
}

TEST(DedicatedServerProcess, SellsInTheBuyersOwnZoneInTheBattleAndNowhereElse) {
    HeadlessMatch match;
    ASSERT_TRUE(match.Start({"buyer", "outsider"}));
    ChildProcess& server = match.Server();
    auto& [buyer, mine] = match.Player(0);
    auto& [outsider, theirs] = match.Player(1);

    // 5 s into the battle the honest player, still in his zone, clicks a pistol in the buy menu that the buying
    // phase brought up; 10 s into it the outsider, away from every zone, sends a purchase of his own.
    ASSERT_TRUE(buyer.WaitForOutput("clicks ", 90)) << buyer.Output();
    const auto click = LastFields(buyer, "clicks ");
    EXPECT_EQ(click.at("zone"), "1");
    EXPECT_GE(std::stod(click.at("at")), 5);
    EXPECT_LT(std::stod(click.at("at")), 8);
    ASSERT_TRUE(outsider.WaitForOutput("asked away", 30)) << outsider.Output();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_TRUE(server.IsRunning()) << server.Output();

    // He is sold it: as the server tells the others, as he sees himself, and on his screen.
    const std::string left = std::to_string(1000 - std::stoi(click.at("price")));
    for (const auto& [seen, by] :
         {std::pair(LastView(outsider, mine), "the server"), std::pair(LastView(buyer, mine), "his own client")}) {
        EXPECT_EQ(seen.at("money"), left) << by;
        EXPECT_EQ(seen.at("pistol"), click.at("number")) << by;
    }
    const auto screen = LastFields(buyer, "screen ");
    EXPECT_EQ(screen.at("money"), left + "$");
    EXPECT_EQ(screen.at("secondary"), click.at("name"));

    // The outsider is not: he keeps his money and the pistol of the respawn.
    const auto outside = LastView(buyer, theirs);
    EXPECT_EQ(outside.at("money"), "1000");
    EXPECT_EQ(outside.at("pistol"), "1");
    const std::string log = server.Output();
    EXPECT_EQ(Occurrences(log, "may not buy weapon_tansy here: refused"), 1);
    EXPECT_EQ(Occurrences(log, "refused"), 1) << "nothing else";
    EXPECT_THAT(server.ErrorLines(), testing::IsEmpty());
}

TEST(DedicatedServerProcess, WhatCannotRunEndsWithALineAndCodeOne) {
    const int taken = FreePort();
    ChildProcess holder("kovar", Server(taken, {"-noagones", "-matchmakingData", std::string(RangeMatchmaking)}));
    ASSERT_TRUE(holder.WaitForOutput("The network has started")) << holder.Output();
    const std::map<std::string, std::vector<std::string>> cases{
        {"There is no map called \"nowhere\"",
         Server(FreePort(), {"-noagones", "-matchmakingData", "eyJtYXAiOiJub3doZXJlIn0="})},
        {"The port 70000 is not one that a server can bind",
         Server(70000, {"-noagones", "-matchmakingData", std::string(RangeMatchmaking)})},
        {"the network did not start on port " + std::to_string(taken),
         Server(taken, {"-noagones", "-matchmakingData", std::string(RangeMatchmaking)})},
    };
    for (const auto& [line, arguments] : cases) {
        ChildProcess server("kovar", arguments);
        EXPECT_EQ(server.Wait(), 1) << line;
        EXPECT_THAT(server.Output(), HasSubstr(line));
    }
}

} // namespace
} // namespace kovar
