/*
 * Checks that a headless server's mixer is silenced and stays so across a scene load, while a
 * server with graphics keeps full volume.
 */
#include "engine/audio/mixer.h"
#include "engine/net/network.h"
#include "match/net/net_scenes.h"
#include "support/match_fixture.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(GlobalCallbacksTest, AHeadlessProcessHearsNothingAfterEachSceneLoad) {
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless);
        Platform server;
        if (headless) {
            server.Arguments = {"kovar", "-batchmode", "-nographics"};
        }
        MatchFixture match({}, server);
        const auto check = [&](size_t listeners) {
            On(match.Server);
            const Mixer& mixer = Mixer::Current();
            EXPECT_EQ(mixer.Master.Volume, headless ? 0 : 1);
            EXPECT_EQ(mixer.Master.Muted, headless);
            // A headless process gains a listener with each scene: 1 after the start, 2 after the
            // load below. With graphics the count stays 0.
            EXPECT_EQ(mixer.Listeners.size(), headless ? listeners : 0);
        };
        check(1);

        On(match.Server).LoadScene(NetScenes::TestShooting);
        match.World.RunSeconds(1);
        check(2);
    }
}

} // namespace
} // namespace kovar
