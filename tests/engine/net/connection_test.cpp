/*
 * Runs a server and its clients over a simulated network and checks what each peer is told as
 * connections, scenes and entities come and go. On(engine) picks the engine that the static calls
 * after it work on, and stepping World moves time forward for the engines and the link. Notes
 * hands over what a peer noted since it was last asked, so each expectation covers just the
 * stretch before it, and moving one changes what the next one sees.
 */
#include "engine/net/network_error.h"
#include "engine/net/schema.h"
#include "engine/scene/scenes.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/match_schema.h"
#include "match/net/net_scenes.h"
#include "support/allocation_counter.h"
#include "support/net_fixture.h"
#include "support/net_soak.h"

namespace kovar {
namespace {

using net::Endpoint;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

using NetConnection = NetFixture;

TEST_F(NetConnection, ReportsEachWayOfNotGettingIn) {
    // A new client for each attempt, so that its notes hold one start and one outcome. A server
    // that says no gives ConnectRefused; a port where nobody answers gives ConnectFailed.
    const auto attempt = [&](const net::Schema& schema, std::uint16_t port) {
        TestEngine& client = World.AddEngine();
        On(client).StartClient(schema);
        On(client).Connect(Endpoint::Loopback(port));
        World.RunSeconds(10);
        return Notes(client);
    };
    // One additional scene is enough to make the schemas differ, and the server turns the client
    // away for it.
    net::Schema other = MatchSchema();
    other.AddScene("one more");
    EXPECT_THAT(attempt(other, TestNetwork::Port), ElementsAre("StartDone", "ConnectRefused"));
    EXPECT_THAT(attempt(MatchSchema(), 9), ElementsAre("StartDone", "ConnectFailed"));
    EXPECT_THAT(Notes(Server), IsEmpty());

    // The schema matches this time, so it is the limit of zero connections that refuses the
    // client.
    On(Server).StartServer(MatchSchema(), Endpoint::Any(TestNetwork::Port), {.MaxConnections = 0});
    EXPECT_THAT(attempt(MatchSchema(), TestNetwork::Port), ElementsAre("StartDone", "ConnectRefused"));

    TestEngine& rival = World.StartServer();
    World.Step();
    EXPECT_THAT(Notes(rival), ElementsAre("StartFailed"));
    EXPECT_FALSE(On(rival).IsRunning());
}

TEST_F(NetConnection, DisconnectCanBeRepeatedAndSilenceTimesOut) {
    const Handle<net::Connection> alice = On(Server).Connections().front();
    alice->Disconnect();
    alice->Disconnect();
    World.RunSeconds(0.2);
    // The handle outlives the connection and tests false once it is gone; the second Disconnect
    // adds no second note.
    EXPECT_FALSE(alice);
    EXPECT_THAT(Notes(Server), ElementsAre("Disconnected", "Detached 1"));
    EXPECT_THAT(Notes(Alice), ElementsAre("Disconnected"));
    EXPECT_THAT(Notes(Bob), ElementsAre("Detached 1"));

    // With all packets lost, neither side can tell the other anything, so both must find out by
    // the silence. The checks put the timeout between 5 and 9.5 seconds.
    World.Link.Conditions.Loss = 1;
    World.RunSeconds(5);
    EXPECT_TRUE(On(Server).IsConnected());
    World.RunSeconds(4.5);
    EXPECT_THAT(Notes(Server), ElementsAre("Disconnected", "Detached 2"));
    EXPECT_THAT(Notes(Bob), ElementsAre("Disconnected"));
}

TEST_F(NetConnection, WhetherAndToWhomAPeerIsConnectedIsAnsweredWithoutMemory) {
    bool connected = On(Alice).Server() != nullptr; // the first handle to a connection makes its tracker
    const std::uint64_t before = AllocationCounter::Count();
    for (int frame = 0; frame < 100; ++frame) {
        connected = connected && On(Alice).IsConnected() && On(Alice).Server() && On(Server).IsConnected();
    }
    EXPECT_EQ(AllocationCounter::Count() - before, 0U);
    EXPECT_TRUE(connected);
    EXPECT_FALSE(On(Server).Server()) << "a server has no server";

    // A client that has started again but not called Connect must show nothing of its earlier
    // connection.
    On(Alice).Shutdown();
    On(Alice).StartClient(MatchSchema());
    EXPECT_FALSE(On(Alice).IsConnected());
    EXPECT_FALSE(On(Alice).Server());
}

TEST_F(NetConnection, RestartsCleanlyEvenFromInsideACallback) {
    struct OnEveryPeer : net::GlobalListener {};
    struct OnServer : net::GlobalListener {};
    // Both engines register both behaviours; RunsOn::Server is what keeps OnServer from existing
    // on Alice's side.
    for (TestEngine* engine : {&Server, &Alice}) {
        On(*engine).AddGlobalBehaviour<OnEveryPeer>();
        On(*engine).AddGlobalBehaviour<OnServer>(net::RunsOn::Server);
    }
    const auto restart = [&] { On(Server).StartServer(MatchSchema(), Endpoint::Any(TestNetwork::Port)); };
    // The server restarts while it is still handing out the event that Alice sends below, so the
    // restart has to cope with its own caller being in the middle of a delivery.
    const Subscription restarts = Journal(Server).Heard.Listen(restart);
    On(Alice);
    BuyWeapon::Create().Send();
    World.RunSeconds(0.5);
    EXPECT_THAT(On(Server).Entities(), IsEmpty());
    EXPECT_THAT(Notes(Alice), Contains("Disconnected"));

    restart();
    On(Alice).StartClient(MatchSchema());
    On(Alice).Connect(Endpoint::Loopback(TestNetwork::Port));
    World.RunSeconds(0.5);
    // The first session gave out ids 1 and 2, and the count goes on from there across the
    // restarts.
    EXPECT_THAT(Notes(Alice), Contains("Attached 3 mine")) << "ids are not used again";
    // One instance, not one for each start: a restart must not leave the earlier session's
    // behaviours behind.
    EXPECT_EQ(Scenes::FindComponents<OnEveryPeer>().size(), 1);
    EXPECT_THAT(Scenes::FindComponents<OnServer>(), IsEmpty());
    On(Server);
    EXPECT_EQ(Scenes::FindComponents<OnServer>().size(), 1);
}

TEST_F(NetConnection, ClientsLoadTheSceneBeforeAnyEntityOrEvent) {
    EXPECT_THROW(On(Server).LoadScene("nowhere"), net::NetworkError);
    // Without new player entities, the two bots are the next to be numbered and take ids 3 and 4.
    Journal(Server).GivesPlayers = false;
    World.Link.Conditions = MobileLink;
    On(Server).LoadScene(NetScenes::TestShooting);
    World.Step();
    On(Server).Instantiate(NetTemplates::BotPlayer);
    On(Server).Instantiate(NetTemplates::BotPlayer);
    DefusingFinished::Create().Send();
    // Joins after the event was sent: it gets the scene and the entities that exist, but not the
    // past event.
    TestEngine& late = World.StartClient();
    World.RunSeconds(3);

    EXPECT_THAT(Notes(Alice), ElementsAre("ControlLost", "Detached 1", "Detached 2", "Loaded Test_Shooting",
                                          "Attached 3", "Attached 4", "[DefusingFinished]"));
    EXPECT_THAT(Notes(late), ElementsAre("StartDone", "Connected", "Loaded Test_Shooting", "Attached 3", "Attached 4"));
}

TEST_F(NetConnection, AForgottenSceneLoadNeverReportsThatItIsDone) {
    On(Server).LoadScene(NetScenes::TestShooting);
    On(Server).ForgetSceneLoad();
    World.RunSeconds(1);
    EXPECT_THAT(Notes(Server), Not(Contains("Loaded Test_Shooting")));

    // Forgetting concerns the load that was under way; a later load of the same scene reports
    // again.
    On(Server).LoadScene(NetScenes::TestShooting);
    World.RunSeconds(1);
    EXPECT_THAT(Notes(Server), Contains("Loaded Test_Shooting"));
}

TEST_F(NetConnection, MeasuresPingAndBandwidth) {
    World.Link.Conditions = {.Latency = 0.095};
    size_t bytesIn = 0;
    // Adds up what is sent to Alice's port, with the overhead of each packet, as an independent
    // measure to hold her own figure against.
    const Subscription counts = World.Link.Sending.Listen([&, port = On(Alice).LocalPort()](Bytes& bytes, int, int to) {
        bytesIn += to == port ? bytes.size() + net::ITransport::OverheadBytes : 0;
    });
    World.RunSeconds(5);
    const Handle<net::Connection> server = On(Alice).Server();
    // Twice the latency is 0.19 seconds; waiting for the next frame at the ends brings it near
    // 0.2.
    EXPECT_NEAR(server->PingNetwork(), 0.2, 0.02);
    EXPECT_NEAR(server->BitsPerSecondIn(), bytesIn * 8 / 5, 2000);
    EXPECT_NEAR(server->BitsPerSecondOut(), On(Server).Connections().front()->BitsPerSecondIn(), 2000);
}

TEST(NetSoak, ShortRunsOnBadLinksStayInStep) {
    for (const LinkConditions link : {LinkConditions{0.1, 0, 0.1f, 0}, LinkConditions{1, 0.1, 0.25f, 0.25f}}) {
        const NetSoakReport report = RunNetSoak(link, 4, 60);
        EXPECT_THAT(report.Faults, IsEmpty()) << link.Latency;
        // The floors for commands and events keep a run in which little happened from passing on
        // an empty list of faults.
        EXPECT_GT(report.CommandsRun, 3000);
        // A second's latency and a quarter of the packets lost leave a gap now and then that the server drops.
        EXPECT_LE(report.CommandsDropped, link.Latency < 0.5 ? 0 : report.CommandsRun / 20) << link.Latency;
        EXPECT_GT(report.EventsHeard, 300);
    }
}

} // namespace
} // namespace kovar
