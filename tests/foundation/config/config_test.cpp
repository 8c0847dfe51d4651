/*
 * Follows the configuration from its defaults through merged JSON to a started game. The first
 * tests call MergeWith and OnInjected directly; the remote ones start an application against a
 * local HTTP server whose address goes in as ConfigOverrideBaseURL. Where a load fails the score
 * stays at its default of 5, and log counts tell the kinds of failure apart.
 */
#include "app/registrations.h"
#include "engine/io/files.h"
#include "engine/io/json_node.h"
#include "foundation/config/kovar_config.h"
#include "foundation/config/task_load_config.h"
#include "foundation/startup/startup_lists.h"
#include "foundation/startup/task_queue.h"
#include "support/folders.h"
#include "support/http_server.h"
#include "support/test_application.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(Config, AMergeAddsRelaysReplacesOtherListsAndEntersNestedObjects) {
    KovarConfig config;
    config.SharedConfig = SharedConfig{.SharedLogicCrc = 7};
    config.MergeWith(R"({"RelayServers": [{"Name": "AS"}], "LoadBalancingIP": ["a", "b"], "MaxTeamScore": 9,
                         "SharedConfig": {"DefinitionsVersion": 1}, "Unknown": {}})");

    EXPECT_EQ(config.RelayServers.size(), 3);
    EXPECT_THAT(config.LoadBalancingIP, testing::ElementsAre("a", "b"));
    EXPECT_EQ(config.MaxTeamScore, 9);
    // 6 takes both the 7 set above and the merged 1, so entering the nested object kept the field
    // that the document leaves out.
    EXPECT_EQ(config.SharedConfig->Version(), 6);
    EXPECT_TRUE(config.SpawnBots);
}

TEST(Config, AMergeThatFailsChangesNothing) {
    // The first document is valid up to ChatServerPort: its 9 must not stay behind when the later
    // field fails.
    for (const char* bad : {R"({"MaxTeamScore": 9, "ChatServerPort": []})", "null", "[]", "", "<html>"}) {
        KovarConfig config;
        EXPECT_THROW(config.MergeWith(bad), SerializationError) << bad;
        EXPECT_EQ(config.MaxTeamScore, 5);
    }
}

TEST(Config, AMissingOrBrokenSharedConfigOnlyLogs) {
    const TemporaryFolder assets;
    const TestEngine engine({.AssetsFolder = assets.Path()});
    KovarConfig config;

    config.OnInjected();
    EXPECT_EQ(Logged("sharedConfig.json not found in resources folder!"), 1);
    Files::WriteAtomically(assets.Path() / "sharedConfig.json", "{");
    // OnInjected reads the file again, so the same config object goes from the missing file to the
    // broken one.
    config.OnInjected();
    EXPECT_EQ(Logged("Can't parse sharedConfig.json "), 1);
    EXPECT_FALSE(config.SharedConfig);
}

/// The MaxTeamScore of a game that has started with `server` as its source of configuration.
int ScoreAfterStartup(const HttpServer& server, std::vector<std::string> arguments = {}) {
    TestApplication game({.Arguments = std::move(arguments),
                          .Config = fmt::format(R"({{"ConfigOverrideBaseURL": "{}"}})", server.Url("/config/"))});
    EXPECT_TRUE(game.RunStartup());
    const std::string shippedKey = JsonNode::Parse(Files::Read(ShippedAssetsFolder() / "config.json"))["AuthKey"].Text;
    EXPECT_EQ(game.Resolve<KovarConfig>()->AuthKey, shippedKey); // whatever the document says
    // The key must not turn up in the log.
    EXPECT_EQ(Logged(shippedKey), 0);
    return game.Resolve<KovarConfig>()->MaxTeamScore;
}

TEST(RemoteConfig, TheDocumentOfThisVersionChangesASettingExceptInTheEditor) {
    const HttpServer server([](const auto&) {
        return HttpResponse{200, {}, R"({"MaxTeamScore": 9, "AuthKey": "00000000000000000000000000000000"})"};
    });

    EXPECT_EQ(ScoreAfterStartup(server), 9);
    EXPECT_EQ(ScoreAfterStartup(server, {"-editor"}), 5);
    // One request for two starts: the editor run did not ask the server. The file name is the
    // version of the game.
    EXPECT_THAT(server.Requests(),
                testing::ElementsAre(testing::Field(&HttpServer::Request::Target, "/config/1.0.0.json")));
}

TEST(RemoteConfig, GarbageChangesNothing) {
    const HttpServer server([](const auto&) { return HttpResponse{404, {}, "\xFF<html>"}; });
    EXPECT_EQ(ScoreAfterStartup(server), 5);
    // The body goes to the merge and fails there, which is logged differently from a server that
    // gives no answer.
    EXPECT_EQ(Logged("Unable to merge config. Using default."), 1);
}

TEST(RemoteConfig, SilenceChangesNothing) {
    const HttpServer server([](const auto&) { return std::nullopt; });
    EXPECT_EQ(ScoreAfterStartup(server), 5);
    EXPECT_EQ(Logged("Can't load config from server - using default"), 1);
}

TEST(RemoteConfig, IsMergedOnceEvenWhenTheNextTaskThrows) {
    struct Broken : Task {
        void Run() override { throw std::runtime_error("broken"); }
    };
    const HttpServer server([](const auto&) { return HttpResponse{200, {}, R"({"RelayServers": [{"Name": "AS"}]})"}; });
    TestApplication game({.Config = fmt::format(R"({{"ConfigOverrideBaseURL": "{}"}})", server.Url("/"))});
    // Keeps the usual startup from loading the configuration, so the queue below does the one
    // merge that is counted.
    StartupLists::Current->Common = [](TaskQueue& queue) { queue.AddTask<TaskInitDependencyInjection>(); };
    ASSERT_TRUE(game.RunStartup());

    TaskQueue queue;
    queue.AddTask<TaskLoadConfig>();
    queue.AddTask<Broken>();
    queue.RunQueue();
    ASSERT_TRUE(game.RunInRealTimeUntil([&] { return Logged("broken") > 0; }));
    // Gives a second merge time to show: relays are appended, so it would make 4 of them instead
    // of 3.
    game.RunFrames(5);
    EXPECT_EQ(game.Resolve<KovarConfig>()->RelayServers.size(), 3);
}

} // namespace
} // namespace kovar
