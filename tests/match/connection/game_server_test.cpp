#include "engine/io/base64.h"
#include "engine/scene/platform.h"
#include "engine/sockets/tcp_stream.h"
#include "foundation/injection/container.h"
#include "match/connection/agones_integration.h"
#include "match/connection/game_server_parameters.h"
#include "match/connection/game_server_state_report.h"
#include "match/connection/loadbalancing/tcp_utils.h"
#include "match/connection/master/master_server_connection.h"
#include "support/free_port.h"
#include "support/stand_in_sidecar.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using namespace MasterServerProtocol;
using NetGameServerToMasterServerConnector::GameServerParameters;
using NetMasterServerClient::MasterServerConnectionImplementation;

std::vector<std::string> Line(std::vector<std::string> options) {
    options.insert(options.begin(), "./kovar");
    return options;
}

std::string Base64(std::string_view text) {
    return ToBase64(AsBytes(text));
}

TEST(GameServerParameters, ReadsTheCommandLineAndIgnoresWhatItCannotRead) {
    struct Case {
        std::vector<std::string> Options;
        int Port;
        int MaxPlayers;
        std::string Map;
        int Warnings;
    };
    const std::vector<Case> cases{
        {{"-serverport", "7100", "-maxplayers", "8"}, 7100, 8, "", 0},
        {{"-serverport"}, 7777, 16, "", 0},
        {{"-serverport", "x1", "-maxplayers", "many"}, 7777, 16, "", 2},
        {{"-matchmakingData", Base64(R"({"map":"de_range","tier":"1"})")}, 7777, 16, "de_range", 0},
        {{"-matchmakingData", "not base64!"}, 7777, 16, "", 1},
        {{"-matchmakingData", Base64(R"({"map": 3})")}, 7777, 16, "", 1},
        {{"-matchmakingData", Base64("[")}, 7777, 16, "", 1},
        {{"-gameServerId", "nonsense", "-masterport", "12", "-master", "10.1.1.1"}, 7777, 16, "", 1},
    };
    for (const Case& test : cases) {
        GameServerParameters parameters(Line(test.Options));
        EXPECT_EQ(parameters.ServerPort, test.Port);
        EXPECT_EQ(parameters.GameServerExternalPort, test.Port);
        EXPECT_EQ(parameters.MaxConnections, test.MaxPlayers);
        EXPECT_EQ(parameters.Map(), test.Map) << test.Options.at(0);
        EXPECT_EQ(Logged("ignored"), test.Warnings) << test.Options.at(0);
    }
    GameServerParameters master(Line({"-masterport", "12", "-master", "10.1.1.1"}));
    EXPECT_EQ(master.MasterPort, 12);
    EXPECT_EQ(master.MasterIpAddress, "10.1.1.1");

    GameServerParameters door(Line({"-connectionsperaddress", "3", "-loadtimeout", "90", "-jointimeout", "0"}));
    EXPECT_EQ(door.ConnectionsPerAddress, 3);
    EXPECT_EQ(door.LoadTimeoutSeconds, 90);
    EXPECT_EQ(door.JoinTimeoutSeconds, std::nullopt) << "a connection cannot be ended before it can join";
    EXPECT_EQ(Logged("ignored"), 1);
}

class DedicatedServer : public testing::Test {
protected:
    explicit DedicatedServer(std::vector<std::string> options = {"-batchmode", "-nographics"})
        : _engine({.Arguments = Line(std::move(options))}) {
        ContainerHolder::Container().RegisterSingleton<GameServerParameters>();
        _parameters = ContainerHolder::Container().Resolve<GameServerParameters>().Get();
    }

    AgonesIntegration& StartIntegration(std::string sidecarUrl) {
        AgonesIntegration* integration = nullptr;
        Instantiate([&](SceneObject& root) {
            auto& sdk = root.Add<AgonesSdk>();
            sdk.BaseUrl = std::move(sidecarUrl);
            sdk.ConnectSeconds = 1;
            integration = &root.Add<AgonesIntegration>();
        });
        return *integration;
    }

    StandInSidecar _sidecar; // outlives the engine, whose requests would otherwise hold it open
    TestEngine _engine;
    GameServerParameters* _parameters = nullptr;
};

TEST_F(DedicatedServer, TakesTheOrchestratorsRecordAndAsksForTheShutdownWhenTheMatchEnds) {
    const Guid id = Guid::New();
    _sidecar.SetLabels({{"gameServerId", id.ToString()},
                        {"masterAddress", "10.0.0.3"},
                        {"masterport", "9000"},
                        {"matchmaking_map", "de_range"},
                        {"matchmaking_tier", "2"}});
    _sidecar.SetStatus("203.0.113.5", 7200);
    AgonesIntegration& integration = StartIntegration(_sidecar.Url());
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return Logged("Finished processing game server params") > 0; }));
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return Logged("Server - Ready") > 0; }));
    EXPECT_EQ(_parameters->GameServerId, id);
    EXPECT_EQ(_parameters->MasterIpAddress, "10.0.0.3");
    EXPECT_EQ(_parameters->MasterPort, 9000);
    EXPECT_EQ(_parameters->GameServerIpAddress, "203.0.113.5");
    EXPECT_EQ(_parameters->GameServerExternalPort, 7200);
    EXPECT_EQ(_parameters->ServerPort, 7777) << "the bound port stays";
    EXPECT_EQ(_parameters->MatchMakingDataStr, R"({"map":"de_range","tier":"2"})");

    _sidecar.SetLabels({{"masterport", "many"}, {"gameServerId", "?"}});
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return Logged("is not") == 2; }));
    EXPECT_EQ(_parameters->MatchMakingDataStr, R"({"map":"de_range","tier":"2"})") << "labels without it keep it";
    EXPECT_EQ(_parameters->MasterPort, 9000);

    AgonesSdk::GameServer garbled;
    garbled.Labels = {{"matchmaking_map", "de_\xff"}, {"matchmaking_tier", "3"}};
    integration.OnGameServerUpdate(garbled);
    EXPECT_EQ(Logged("Can't extract matchmaking data: the label \"matchmaking_map\" is not UTF-8 text"), 1);
    EXPECT_EQ(_parameters->MatchMakingDataStr, R"({"map":"de_range","tier":"2"})") << "a bad label changes nothing";

    MasterServerConnectionImplementation::SetTimeToLeave();
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return _sidecar.Calls("/shutdown") == 1; }));
    EXPECT_GE(_sidecar.Calls("/health"), 1);
    EXPECT_FALSE(_engine.ExitCode().has_value()) << "the master link quits, not the orchestrator link";
    Logged("");
}

TEST_F(DedicatedServer, EndsWithCodeOneWithoutASidecar) {
    StartIntegration("http://127.0.0.1:" + std::to_string(FreePort()));
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return _engine.ExitCode().has_value(); }));
    EXPECT_EQ(_engine.ExitCode(), 1);
    EXPECT_EQ(Logged("Server - Failed to connect, exiting"), 1);
    Logged("");
}

TEST_F(DedicatedServer, EndsWithCodeOneWhenReadyFails) {
    _sidecar.FailReady();
    StartIntegration(_sidecar.Url());
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return _engine.ExitCode().has_value(); }));
    EXPECT_EQ(_engine.ExitCode(), 1);
    EXPECT_EQ(Logged("Server - Ready failed"), 1);
    Logged("");
}

TEST_F(DedicatedServer, TheMasterLinkWaitsForItsParametersAndQuitsOnTheLeaveFlag) {
    auto& link = Spawn<NetMasterServerConnection>();
    _engine.RunFrames(3);
    EXPECT_EQ(Logged("MasterServerConnection: Start waiting for parameters"), 1);
    link.RemoveGameServerFromMaster();
    EXPECT_EQ(Logged("I don't have connection to master"), 1);
    _parameters->GameServerId = Guid::New();
    _parameters->MasterIpAddress = "10.0.0.4";
    _parameters->MasterPort = 9100;
    _engine.RunFrames();
    EXPECT_EQ(Logged("parameters received"), 1);
    EXPECT_EQ(link.IPAddress, "10.0.0.4");
    EXPECT_EQ(link.GameServerId(), *_parameters->GameServerId);

    MasterServerConnectionImplementation::SetTimeToLeave();
    _engine.RunFrames();
    EXPECT_EQ(_engine.ExitCode(), 0);
}

TEST_F(DedicatedServer, TheStateRecordFollowsReservationsAndTheOpenMark) {
    auto& link = Spawn<NetMasterServerConnection>();
    GameServerStateReporter reporter(*_parameters);
    reporter.Report();
    EXPECT_FALSE(link.Report()) << "no matchmaking data, no record";

    _parameters->MatchMakingDataStr = R"({"map":"Test_Shooting"})";
    const Guid kept = Guid::New();
    const Guid released = Guid::New();
    MasterServerConnectionImplementation::Process()->ReservedSlots = {{released, 1}, {kept, 2}, {released, 3}};
    reporter.RemoveSlotReservation(released);
    ASSERT_TRUE(link.Report());
    EXPECT_EQ(link.Report()->MaxPlayers, 16);
    ASSERT_EQ(link.Report()->ReservedSlots.size(), 1);
    EXPECT_EQ(link.Report()->ReservedSlots[0].ReservationId, kept);

    _parameters->ServerOpened = false;
    reporter.RemoveSlotReservation(Guid::New());
    EXPECT_EQ(link.Report()->MaxPlayers, 0) << "a closed match takes nobody";
    EXPECT_EQ(link.Report()->MatchmakingData, R"({"map":"Test_Shooting"})");
    Logged("");
}

class ClientProcess : public DedicatedServer {
protected:
    ClientProcess() : DedicatedServer({}) {}
};

TEST_F(ClientProcess, DropsTheServersComponents) {
    Spawn<NetMasterServerConnection>();
    StartIntegration(_sidecar.Url());
    _engine.RunFrames(3);
    EXPECT_EQ(Logged("Destroying agones integration object"), 1);
    EXPECT_EQ(Logged("MasterServerConnection"), 0);
    MasterServerConnectionImplementation::SetTimeToLeave();
    _engine.RunFrames(3);
    EXPECT_FALSE(_engine.ExitCode().has_value());
    EXPECT_EQ(_sidecar.Calls("/gameserver"), 0);
}

TEST(MasterOrders, SlotsAreGrantedBelowThePlayerLimitAndAShutdownSetsTheLeaveFlag) {
    TestEngine engine;
    auto shared = std::make_shared<MasterServerConnectionImplementation::Shared>();
    int players = 15;
    shared->GetPlayerCount = [&players] { return players; };
    shared->ActiveScene = "de_range";
    auto parameters = std::make_shared<GameServerParameters>(Line({"-serverport", "7300", "-ip", "198.51.100.2"}));
    TcpListener master("127.0.0.1", 0);
    NetTransport::Client<MasterServerConnectionImplementation> link(
        std::make_shared<MasterServerConnectionImplementation>(shared, parameters), "127.0.0.1", master.Port());
    const auto stream = master.Accept({});
    std::string pending;
    auto ask = [&] {
        ReserveSlotRequest request;
        NetMasterServer::TcpUtilsAsync::WriteMessageAsync(*stream, request, {});
        const auto answer = std::dynamic_pointer_cast<ReserveSlotResponse>(
            NetMasterServer::TcpUtilsAsync::ReadMessageAsync(*stream, pending, {}));
        EXPECT_EQ(answer->MessageId, request.MessageId);
        return answer;
    };
    const auto granted = ask();
    ASSERT_TRUE(granted->Succeed);
    EXPECT_EQ(granted->JoinInfo->IpAddress, "198.51.100.2");
    EXPECT_EQ(granted->JoinInfo->Port, 7300);
    EXPECT_EQ(granted->JoinInfo->Map, "de_range");
    EXPECT_EQ(shared->ReservedSlots.at(0).ReservationId, granted->JoinInfo->ReservedSlot);
    EXPECT_FALSE(ask()->Succeed) << "15 players and one reservation fill 16";
    EXPECT_EQ(Logged("Reserved slots"), 2);

    NetMasterServer::TcpUtilsAsync::WriteMessageAsync(*stream, ShutdownServer(), {});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!shared->TimeToLeave.load() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(shared->TimeToLeave.load());
}

} // namespace
} // namespace kovar
