#include "engine/io/record.h"
#include "engine/scene/time.h"
#include "engine/services/agones_sdk.h"
#include "support/free_port.h"
#include "support/stand_in_sidecar.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::Pair;

class Sidecar : public testing::Test {
protected:
    AgonesSdk& MakeSdk(std::string url) {
        return Spawn<AgonesSdk>([&](AgonesSdk& sdk) { sdk.BaseUrl = std::move(url); });
    }

    StandInSidecar _sidecar; // outlives the engine, whose requests would otherwise hold it open
    TestEngine _engine;
};

TEST_F(Sidecar, SeesConnectWatchReadyHealthAndShutdown) {
    _sidecar.SetLabels({{"matchmaking_map", "de_oldtown"}, {"gameServerId", "x"}});
    AgonesSdk& sdk = MakeSdk(_sidecar.Url());
    // Empty means no answer yet, which a plain bool could not tell from a reported failure.
    std::optional<bool> connected;
    std::optional<bool> ready;
    std::vector<AgonesSdk::GameServer> records;
    sdk.Connect([&](bool result) { connected = result; });
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return connected.has_value(); }));
    EXPECT_TRUE(*connected);
    sdk.WatchGameServer([&](const AgonesSdk::GameServer& record) { records.push_back(record); });
    sdk.Ready([&](bool result) { ready = result; });
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return ready.has_value() && !records.empty(); }));
    EXPECT_TRUE(*ready);
    EXPECT_THAT(records[0].Labels,
                testing::ElementsAre(Pair("matchmaking_map", "de_oldtown"), Pair("gameServerId", "x")));
    ASSERT_EQ(records[0].Ports.size(), 1);
    EXPECT_EQ(records[0].Ports[0].Number, 7777);

    _sidecar.SetStatus("10.2.3.4", 7100);
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return records.back().Address == "10.2.3.4"; }));
    // Cut first and changed after, so the new address has to come through a newly opened stream.
    _sidecar.CutWatches();
    _sidecar.SetStatus("10.2.3.5", 7101);
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return records.back().Address == "10.2.3.5"; }))
        << "a cut stream is opened again";

    // The test makes no health call itself: the component sends them, repeatedly.
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return _sidecar.Calls("/health") >= 2; }));
    sdk.Shutdown();
    _engine.Quit();
    _engine.RunFrames();
    // Read straight after a single frame without a wait, so the request has to be finished by the
    // time Quit's frame ends.
    EXPECT_EQ(_sidecar.Calls("/shutdown"), 1) << "the end of the program waits for the request";
}

TEST_F(Sidecar, FailuresAreReportedAsFalse) {
    _sidecar.FailReady();
    AgonesSdk& sdk = MakeSdk(_sidecar.Url());
    std::optional<bool> ready;
    sdk.Ready([&](bool result) { ready = result; });
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return ready.has_value(); }));
    EXPECT_FALSE(*ready);

    // Nothing is expected to listen on a free port, and a refused connection comes back quickly,
    // so the second that passes is spent on new tries.
    AgonesSdk& absent = MakeSdk("http://127.0.0.1:" + std::to_string(FreePort()));
    absent.ConnectSeconds = 1;
    std::optional<bool> connected;
    const double start = Time::Real();
    absent.Connect([&](bool result) { connected = result; });
    ASSERT_TRUE(_engine.RunInRealTimeUntil([&] { return connected.has_value(); }));
    EXPECT_FALSE(*connected);
    EXPECT_GE(Time::Real() - start, 1) << "it kept trying for the whole window";
}

TEST(SidecarRecord, ReadsLabelsStatusAndStringPorts) {
    const auto record = AgonesSdk::ParseGameServer(
        R"({"object_meta": {"labels": {"b": "2", "a": "1"}}, "status": {"state": "Ready", "address": "1.2.3.4",
            "ports": [{"name": "default", "port": "7001"}, {"name": "x", "port": 9}]}})");
    // Labels keep the document's order, b before a; a sorted map would turn them round.
    EXPECT_THAT(record.Labels, testing::ElementsAre(Pair("b", "2"), Pair("a", "1")));
    EXPECT_EQ(record.State, "Ready");
    EXPECT_EQ(record.Ports.at(0).Number, 7001);
    EXPECT_EQ(record.Ports.at(1).Number, 9);
    // Not an object, a port that is no number, and cut-off text: the caller sees the same
    // exception type for all three.
    for (const char* bad : {"[]", "{\"status\": {\"ports\": [{\"port\": \"many\"}]}}", "{"}) {
        EXPECT_THROW(AgonesSdk::ParseGameServer(bad), SerializationError) << bad;
    }
}

} // namespace
} // namespace kovar
