/*
 * Checks how a process learns its role from the command line, and how the match clock is read
 * through NetworkUtils. The queries answer for the engine that is current, so the tests build a
 * TestEngine or call On before asking.
 */
#include "engine/net/network.h"
#include "match/connection/net_headless_utils.h"
#include "match/connection/network_utils.h"
#include "support/match_fixture.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(ProcessRoleTest, TheCommandLineNamesTheRoleAnywhereInIt) {
    struct Case {
        std::vector<std::string> Arguments;
        bool Headless;
        bool Bot;
        bool Dedicated;
    };
    // Headless needs both flags, in any order; a dedicated server is a headless process that is no
    // bot. The flags are searched for as text within the arguments: "-bot" is found in the path
    // "/opt/kovar-bots/kovar", and two flags run together still count.
    const Case cases[] = {
        {{"kovar", "-batchmode", "-nographics"}, true, false, true},
        {{"kovar", "-nographics", "-port", "9000", "-batchmode", "-bot"}, true, true, false},
        {{"kovar", "-batchmode"}, false, false, false},
        {{"kovar", "-bot"}, false, true, false},
        {{"/opt/kovar-bots/kovar", "-batchmode", "-nographics"}, true, true, false},
        {{"kovar", "-batchmode-nographics"}, true, false, true},
        {{"kovar"}, false, false, false},
    };
    for (const Case& test : cases) {
        TestEngine engine({.Arguments = test.Arguments});
        SCOPED_TRACE(test.Arguments.back());
        EXPECT_EQ(NetHeadlessUtils::IsHeadlessMode(), test.Headless);
        EXPECT_EQ(NetHeadlessUtils::IsBotClient(), test.Bot);
        EXPECT_EQ(NetHeadlessUtils::IsDedicatedServer(), test.Dedicated);
        EXPECT_EQ(NetHeadlessUtils::ServerPort(), 8888);
    }
}

TEST(ProcessRoleTest, TheMatchClockIsReadOnceARenderedFrame) {
    MatchFixture match;
    TestEngine& client = match.World.Join();
    match.World.RunSeconds(1);
    for (Engine* peer : {static_cast<Engine*>(&match.Server), static_cast<Engine*>(&client)}) {
        net::Network& network = On(*peer);
        const int frame = NetworkUtils::ServerFrame();
        EXPECT_EQ(frame, network.ServerFrame());
        EXPECT_EQ(NetworkUtils::ServerTime(), network.ServerTime());
    }
    // Across the other peers' frames this one's reading stands, until its own next frame.
    On(client);
    const int seen = NetworkUtils::ServerFrame();
    match.Server.RunFrames(10);
    On(client);
    EXPECT_EQ(NetworkUtils::ServerFrame(), seen);
    client.RunFrames(3);
    On(client);
    EXPECT_GT(NetworkUtils::ServerFrame(), seen);
    // 30 frames make a second: frame 45, for example, reads as 1.5 s.
    EXPECT_EQ(NetworkUtils::ServerTime(), static_cast<float>(NetworkUtils::ServerFrame()) / 30);
}

} // namespace
} // namespace kovar
