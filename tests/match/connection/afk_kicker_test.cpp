#include "engine/input/input.h"
#include "engine/net/network.h"
#include "match/connection/afk_kicker.h"
#include "support/match_fixture.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

/// A player who stands still and whose client sends nothing of its own is idle; one who only holds a key is not.
TEST(AFKKicker, AnIdlePlayerIsSentOutAndAHeldKeyKeepsHimIn) {
    struct Case {
        bool HoldsKey;
        bool Kicked;
    };
    for (const auto& [holdsKey, kicked] : {Case{false, true}, Case{true, false}}) {
        MatchFixture match;
        match.SetRoundMode(RoundMode::WarmingUp);
        MatchPlayer& alice = match.JoinClient(0);
        if (holdsKey) {
            alice.Peer->MakeCurrent();
            Input::Post(KeyInput{KeyCode::W, true});
        }
        match.World.RunSeconds(62);
        match.Server.MakeCurrent();
        EXPECT_EQ(net::Network::Current().Connections().empty(), kicked) << holdsKey;
        EXPECT_EQ(Logged("kicked after") > 0, kicked);
        EXPECT_EQ(Logged("REGISTRED AFK STATUS FOR"), 1);
        Logged("");
    }
}

} // namespace
} // namespace kovar
