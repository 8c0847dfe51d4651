#include "engine/io/json_record.h"
#include "metaclient/remote_log/server_log.h"
#include "support/free_port.h"
#include "support/http_server.h"
#include "support/profile_client.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(ServerLog, UndeliveredMessagesGoFirstAfterARestartAndErrorsAreCounted) {
    const TemporaryFolder data;
    const std::uint16_t port = FreePort();
    const TestApplicationSetup setup{
        .Config = fmt::format(
            R"({{"LogServerEnabled": true, "LogCollectEngineErrors": true, "LogServer": "http://127.0.0.1:{}/"}})",
            port),
        .DataFolder = data.Path()};
    {
        ProfileClient game(setup);
        ASSERT_TRUE(game.Load());
        ServerLog::LogInfo("Test", "old");
        game.RunSeconds(5);
    }
    const HttpServer server([](const auto&) { return HttpResponse{500}; }, port);
    ProfileClient game(setup);
    ASSERT_TRUE(game.Load());
    ServerLog::LogError("Test", "new");
    game.RunFrames();
    Console::Error("counted");
    ASSERT_TRUE(game.Await([&] { return server.Requests().size() == 2 && !exists(ServerLog::ServerLogPath()); }));
    EXPECT_EQ(Logged("counted"), 1);

    std::map<std::string, std::string> posts;
    for (const HttpServer::Request& request : server.Requests()) {
        posts[request.Target] = request.Body;
    }
    EXPECT_EQ(posts["/CountLogError.ashx"], R"({"Game":"Kovar","Errors":["counted"]})");
    const auto group = FromJson<ServerLogProtocol::LogMessagesGroup>(posts["/WriteLog.ashx"]);
    ASSERT_EQ(group.Messages.size(), 2);
    EXPECT_EQ(group.Messages[0].Message, "1 old");
    EXPECT_EQ(group.Messages[1].Message, "2 new");
}

} // namespace
} // namespace kovar
