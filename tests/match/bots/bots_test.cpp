/*
 * Plays real bot matches on a server and checks how bots are counted, what they see and hear, and
 * what they give up when they leave or a round moves on. A test runs the match to a moment, calls
 * On(match.Server), and reads players from the static registries. It then changes state or
 * positions by hand and steps the world so that the bots' components take notice. After stepping,
 * On(match.Server) is called again before server state is used.
 */
#include "engine/net/entity.h"
#include "foundation/config/kovar_config.h"
#include "foundation/injection/container.h"
#include "match/bots/balance_utils.h"
#include "match/bots/bot_ai.h"
#include "match/bots/bot_hear.h"
#include "match/bots/bot_state.h"
#include "match/bots/bots_factory.h"
#include "match/bots/defence_point.h"
#include "match/bots/map_data.h"
#include "match/bots/player_map_registry.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/trigger_listener.h"
#include "match/net/player_state.h"
#include "support/bot_match.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kovar {
namespace {

TEST(BotsFactoryTest, EachTeamGetsHalfTheBalanceAmountWithinHalfTheConnections) {
    struct Case {
        int Amount;
        std::vector<std::string> Arguments;
        int PerTeam;
    };
    const std::vector<std::string> server = {"kovar_server"};
    const std::vector<std::string> limited = {"kovar_server", "-maxplayers", "4"};
    // Each team gets the smaller of half the amount and half the connections, rounded down. An
    // amount of 24 would give 12, but the cap is 8 by default and 2 with -maxplayers 4; an amount
    // of 1 gives 0.
    for (const Case& each : {Case{6, server, 3}, Case{16, server, 8}, Case{24, server, 8}, Case{1, server, 0},
                             Case{6, limited, 2}, Case{24, limited, 2}}) {
        SCOPED_TRACE(each.Amount);
        SCOPED_TRACE(each.Arguments.size());
        BotMatch match("de_oldtown", 1, each.Amount, Platform{.Arguments = each.Arguments});
        match.World.RunSeconds(0.5);
        On(match.Server);
        EXPECT_EQ(BalanceUtils::TeamBotsAmountT(), each.PerTeam);
        EXPECT_EQ(BalanceUtils::TeamBotsAmountCT(), each.PerTeam);
        // Bots are not users, and they do not close a team to someone who wants to join.
        EXPECT_EQ(BalanceUtils::TotalUsersAmount(), 0);
        EXPECT_FALSE(BalanceUtils::LimitJoinT());
    }
}

Handle<BotState> BotOf(const Handle<TutorialPlayerObject>& player) {
    return player->Entity()->GetComponent<BotState>();
}

TEST(BotsTest, ABotSeesTheNearestEnemyInFrontAndNoneWaitingOutOfPlay) {
    BotMatch match("de_oldtown", 1);
    // Set before the match runs, so that bots stay where the test puts them and the distances
    // below hold.
    match.Config->BotsDontMove = true;
    ASSERT_TRUE(match.RunUntilMode(RoundMode::Battle));
    On(match.Server);
    const auto red = TutorialPlayerObjectRegistry::RedTeamPlayers();
    const auto blue = TutorialPlayerObjectRegistry::BlueTeamPlayers();
    ASSERT_GE(blue.size(), 2u);
    const Handle<BotState> eye = BotOf(red[0]);
    // Puts two enemies at the given distances along the bot's view, the second 0.5 to the side,
    // and steps once so that sight is worked out anew. At yaw 0 ahead is +z; negative distances
    // put them behind.
    const auto place = [&](float near, float far) {
        On(match.Server);
        SceneObject& body = red[0]->Entity()->Object();
        const float yaw = red[0]->PlayerInputController()->Yaw() * DegToRad;
        const Vec3 ahead(std::sin(yaw), 0, std::cos(yaw));
        blue[0]->Entity()->Object().SetPosition(body.Position() + ahead * near);
        blue[1]->Entity()->Object().SetPosition(body.Position() + ahead * far + Vec3(0.5f, 0, 0));
        match.World.Step();
    };
    place(3, 5);
    EXPECT_EQ(eye->visibleEnemy.Get(), blue[0]->PlayerEntity().Get());
    place(5, 3);
    EXPECT_EQ(eye->visibleEnemy.Get(), blue[1]->PlayerEntity().Get());
    // Waiting out of play means out of sight; the respawn brings him back in with the flag still set.
    blue[1]->State().Hidden = true;
    match.World.Step(); // which makes him dead
    place(5, 3);
    // The hidden man is the nearer at 3, yet the one at 5 is chosen.
    EXPECT_EQ(eye->visibleEnemy.Get(), blue[0]->PlayerEntity().Get());
    On(match.Server);
    // Hidden is still true here. Only hidden and dead together keep a player out of sight.
    blue[1]->State().Dead = false;
    place(5, 3);
    EXPECT_EQ(eye->visibleEnemy.Get(), blue[1]->PlayerEntity().Get());
    // Both stand behind the bot now, so nearness no longer counts.
    place(-3, -5);
    EXPECT_FALSE(eye->visibleEnemy);
}

/// Bots that stand still once the round is in `mode`; the defenders wait far off, and one of them steps in front of
/// an attacker (or, at a negative distance, behind him) at will.
struct InSight {
    explicit InSight(RoundMode mode) : match("de_oldtown", 1) {
        match.Config->BotsDontMove = true;
        if (!match.RunUntilMode(mode)) {
            // Thrown because a fatal gtest assertion cannot be used in a constructor.
            throw std::runtime_error("the round never came to the mode");
        }
        On(match.Server);
        red = TutorialPlayerObjectRegistry::RedTeamPlayers();
        blue = TutorialPlayerObjectRegistry::BlueTeamPlayers();
        for (const auto& player : blue) {
            player->Entity()->Object().SetPosition({-20, 0, 25});
        }
        target = red[1]->Entity()->GetComponent<PlayerMapRegistry>();
    }

    /// Whether the attacker is then seen.
    bool StandInFront(float distance) {
        On(match.Server);
        SceneObject& enemy = blue[0]->Entity()->Object();
        // The enemy keeps his facing and is moved back along it, so he looks straight at the
        // attacker. If he faces +z and the attacker is at z 10, a distance of 4 puts him at 6,
        // looking on; -4 puts him at 14 with his back turned.
        enemy.SetPosition(red[1]->Entity()->Object().Position() - enemy.Forward() * distance);
        match.World.Step();
        On(match.Server);
        return target->IsVisibleToEnemy();
    }

    // Declared first, so it exists before the handles are filled and is destroyed after them.
    BotMatch match;
    std::vector<Handle<TutorialPlayerObject>> red;
    std::vector<Handle<TutorialPlayerObject>> blue;
    Handle<PlayerMapRegistry> target;
};

TEST(PlayerMapRegistryTest, APlayerInFrontOfAnEnemyIsSeenUnlessHeWaitsOutOfPlayAndLeavesAMarkerWhenLost) {
    InSight sight(RoundMode::Battle);
    const auto& red = sight.red;
    const Handle<PlayerMapRegistry>& target = sight.target;
    const auto standInFront = [&](float distance) { return sight.StandInFront(distance); };
    EXPECT_TRUE(standInFront(4));
    // Hidden, he waits dead out of play; a respawn brings him back alive with the flag still set, and then he is in
    // play and can be seen.
    const Vec3 place = red[1]->Entity()->Object().Position();
    red[1]->State().Hidden = true;
    EXPECT_FALSE(standInFront(4));
    red[1]->State().Dead = false;
    // Put back to the place noted while he was in play, so the next look is from the same ground
    // as the first.
    red[1]->Entity()->Object().SetPosition(place);
    EXPECT_TRUE(standInFront(4));
    // Losing sight of him is what leaves the marker; being seen again removes it.
    EXPECT_FALSE(standInFront(-4));
    ASSERT_TRUE(target->LastPosition());
    EXPECT_TRUE(standInFront(4));
    EXPECT_FALSE(target->LastPosition());
    // The other half of the rule: dead but not hidden is a body that can be seen, and adding the
    // flag takes it out of sight.
    red[1]->State().Hidden = false;
    red[1]->State().Dead = true;
    EXPECT_TRUE(standInFront(4)) << "a body in view is seen";
    red[1]->State().Hidden = true;
    EXPECT_FALSE(standInFront(4));
}

TEST(BotsTest, ABotThatLeavesGivesItsDefencePointBack) {
    BotMatch match("de_port", 2);
    match.World.RunSeconds(3);
    ASSERT_EQ(match.Mode(), RoundMode::WarmingUp);
    On(match.Server);
    const auto bots = TutorialPlayerObjectRegistry::BlueTeamPlayers();
    ASSERT_FALSE(bots.empty());
    // The point is taken now because the bot that leads to it is about to be destroyed.
    const Handle<DefencePoint> point = BotOf(bots.front())->currentDefencePoint;
    ASSERT_TRUE(point);
    EXPECT_EQ(point->PointOwner, bots.front()->Entity()->Object().Root().Name());
    TutorialPlayerObjectRegistry::DestroyServerBot(1);
    match.World.RunSeconds(0.5);
    On(match.Server);
    EXPECT_TRUE(point->PointOwner.empty());
}

TEST(BotsTest, ABotHearsTheNearestEnemyFootstepsAndKeepsEquallyNearOnesInOrder) {
    BotMatch match("de_oldtown", 1);
    match.World.RunSeconds(1);
    On(match.Server);
    const auto red = TutorialPlayerObjectRegistry::RedTeamPlayers();
    const auto blue = TutorialPlayerObjectRegistry::BlueTeamPlayers();
    SceneObject& listener = red[0]->Entity()->Object();
    const Handle<BotHear> hear = listener.GetComponent<BotHear>();
    const Handle<BotState> state = BotOf(red[0]);
    // Footsteps are relays that their players carry; here they stand beside the bot.
    const auto steps = [&](const Handle<TutorialPlayerObject>& owner, Vec3 offset) -> TriggerDispatcher& {
        SceneObject& object = SceneObject::Create("Steps");
        object.SetPosition(listener.Position() + offset);
        auto& relay = object.Add<TriggerDispatcher>();
        relay._owner = owner->Entity()->Object();
        relay._subtag = SubTag::Footsteps;
        return relay;
    };
    // The teammate's steps are the nearest of all, at 1 against 3, and must be ignored throughout.
    TriggerDispatcher& mate = steps(red[1], {0, 0, 1});
    TriggerDispatcher& first = steps(blue[0], {3, 0, 0});
    TriggerDispatcher& second = steps(blue[1], {-3, 0, 0});
    // The triggers are entered by direct calls, so the order is fixed: first comes before second,
    // and at equal distance the earlier one wins.
    for (TriggerDispatcher* each : {&mate, &first, &second}) {
        hear->EnterTrigger(*each);
    }
    match.World.Step();
    On(match.Server);
    EXPECT_EQ(state->hearEnemy().Get(), &blue[0]->Entity()->Object());
    hear->ExitTrigger(first);
    match.World.Step();
    On(match.Server);
    EXPECT_EQ(state->hearEnemy().Get(), &blue[1]->Entity()->Object());
    hear->ExitTrigger(second);
    match.World.Step();
    On(match.Server);
    // The teammate's relay is still inside, yet no enemy is heard.
    EXPECT_FALSE(state->isHearEnemy());
}

TEST(BotsFactoryTest, RandomAddsAndRemovesReachBothTeams) {
    BotMatch match("de_oldtown", 3);
    match.World.RunSeconds(0.5);
    On(match.Server);
    const int red = BalanceUtils::TeamBotsAmountT();
    const int blue = BalanceUtils::TeamBotsAmountCT();
    BotsFactory factory;
    constexpr int Adds = 40;
    for (int count = 0; count < Adds; ++count) {
        factory.AddBotRandom(false);
    }
    match.World.Step();
    On(match.Server);
    const int addedRed = BalanceUtils::TeamBotsAmountT() - red;
    const int addedBlue = BalanceUtils::TeamBotsAmountCT() - blue;
    EXPECT_EQ(addedRed + addedBlue, Adds);
    // An even draw gives about 20 each. The bound of 8 leaves room for chance but fails if one
    // team is hardly ever drawn.
    EXPECT_GT(addedRed, Adds / 5);
    EXPECT_GT(addedBlue, Adds / 5);
    for (int count = 0; count < Adds; ++count) {
        BotsFactory::RemoveBotRandom();
    }
    match.World.Step();
    On(match.Server);
    // A draw for a team that has no bot left removes nothing.
    EXPECT_LT(BalanceUtils::TeamBotsAmountT(), red + addedRed);
    EXPECT_LT(BalanceUtils::TeamBotsAmountCT(), blue + addedBlue);
}

TEST(BotsTest, APlantingBotBreaksOffMoreOftenWhenLowOnHealth) {
    BotMatch match("de_oldtown", 5);
    match.World.RunSeconds(0.5);
    On(match.Server);
    const auto red = TutorialPlayerObjectRegistry::RedTeamPlayers();
    ASSERT_FALSE(red.empty());
    const Handle<BotAI> brain = red[0]->Entity()->GetComponent<BotAI>();
    struct Case {
        int Health;
        double Rate;
    };
    // The chance is compared with a draw in [0, 0.99].
    for (const Case each :
         {Case{100, 0.15 / 0.99}, Case{26, 0.15 / 0.99}, Case{25, 0.45 / 0.99}, Case{5, 0.45 / 0.99}}) {
        SCOPED_TRACE(each.Health);
        red[0]->State().Health = each.Health;
        constexpr int Draws = 4000;
        int breaks = 0;
        for (int count = 0; count < Draws; ++count) {
            breaks += brain->IsBreakOnPlanting() ? 1 : 0;
        }
        // With 4000 draws the standard deviation is at most about 0.008, so 0.03 tolerates chance
        // yet keeps the two rates well apart.
        EXPECT_NEAR(static_cast<double>(breaks) / Draws, each.Rate, 0.03);
    }
}

TEST(BotsTest, AllUsersAreDeadCountsLivingHumansOnly) {
    BotMatch match("de_oldtown", 1);
    match.World.RunSeconds(0.5);
    On(match.Server);
    EXPECT_TRUE(BotAI::AllUsersAreDead()) << "bots alone";
    const Handle<TutorialPlayerObject> human = TutorialPlayerObjectRegistry::CreateServerPlayer(1, false);
    match.World.Step();
    On(match.Server);
    // Set by hand, so the answer does not depend on the state in which a new player starts.
    human->State().Dead = false;
    EXPECT_FALSE(BotAI::AllUsersAreDead());
    human->State().Dead = true;
    EXPECT_TRUE(BotAI::AllUsersAreDead());
}

TEST(PlayerMapRegistryTest, ALastPositionMarkerEndsWithTheRoundsModeAndLeavesTheMap) {
    // Starting in the buying phase leaves a change of mode still to come, which is what should end
    // the marker.
    InSight sight(RoundMode::BuyWeapons);
    BotMatch& match = sight.match;
    const Handle<PlayerMapRegistry>& target = sight.target;
    // A marker that would outlast the round.
    target->lastPositionTemplate = [](SceneObject& made) { made.Add<LastPositionMapRegistry>().fadingTime = 1000; };
    ASSERT_TRUE(sight.StandInFront(4));
    ASSERT_FALSE(sight.StandInFront(-4));
    const Handle<LastPositionMapRegistry> marker = target->LastPosition();
    ASSERT_TRUE(marker);
    // A plain pointer kept only for comparison. The marker is gone by the last check, so it must
    // never be dereferenced there.
    const IMapObjectRegistry* const entry = marker.Get();
    const auto listed = [&] {
        On(match.Server);
        const auto objects = ContainerHolder::Container().Resolve<MapData>()->Objects();
        return std::ranges::find(objects, entry) != objects.end();
    };
    EXPECT_TRUE(listed());
    ASSERT_TRUE(match.RunUntilMode(RoundMode::Battle));
    match.World.Step();
    On(match.Server);
    // With a fading time of 1000 the marker cannot have run out by itself, so the new mode ended
    // it. The map's list must drop it as well, or it would hold a dead entry.
    EXPECT_FALSE(marker);
    EXPECT_FALSE(listed());
}

} // namespace
} // namespace kovar
