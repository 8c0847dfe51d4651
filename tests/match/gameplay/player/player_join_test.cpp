/*
 * Takes one client from joining to walking, checking team, money and local player first, then that
 * held input moves her only once the warm-up has begun and that both peers end with the server's
 * position.
 */
#include "engine/net/entity.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/net/player_state.h"
#include "support/match_fixture.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(PlayerJoinTest, AClientGetsAPlayerThatWalksOnBothPeersOnlyWhileTheRoundLetsIt) {
    MatchFixture match;
    MatchPlayer& alice = match.JoinClient(0);
    MatchPlayer& bob = match.JoinClient(1);
    On(match.Server);
    EXPECT_EQ(TutorialPlayerObjectRegistry::playersAmount(), 2);
    EXPECT_EQ(match.StateOn(match.Server, bob.Id).Team.Get(), 1);
    EXPECT_EQ(match.StateOn(match.Server, alice.Id).Money.Get(), 1000);
    On(*alice.Peer);
    ASSERT_TRUE(PlayerStaticAccess::LocalPlayer());
    EXPECT_EQ(PlayerStaticAccess::LocalPlayer()->GetEntity().Id(), alice.Id);

    alice.Input->Vertical = 1;
    match.World.RunSeconds(1);
    // Exact equality, since held input must have no effect at all before a round.
    EXPECT_EQ(match.PositionOn(match.Server, alice), alice.Spawn) << "no round, no walking";

    match.SetRoundMode(RoundMode::WarmingUp);
    match.World.RunSeconds(1);
    const Vec3 walked = match.PositionOn(match.Server, alice);
    EXPECT_GT(walked.z - alice.Spawn.z, 5) << "about 6.5 m/s once up to speed";
    alice.Input->Vertical = 0;
    match.World.RunSeconds(1);
    // Measured after a second without input, so delay no longer counts. The peer that predicts her
    // is held to a tighter bound than the one that only receives her.
    EXPECT_LT(glm::distance(match.PositionOn(*alice.Peer, alice), match.PositionOn(match.Server, alice)), 1e-4f);
    EXPECT_LT(glm::distance(match.PositionOn(*bob.Peer, alice), match.PositionOn(match.Server, alice)), 1e-3f);
}

} // namespace
} // namespace kovar
