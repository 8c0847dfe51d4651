#include "engine/net/entity.h"
#include "foundation/config/kovar_config.h"
#include "match/bots/balance_utils.h"
#include "match/bots/bot_hear.h"
#include "match/bots/bot_state.h"
#include "match/bots/defence_point.h"
#include "match/bots/player_map_registry.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/trigger_listener.h"
#include "match/net/player_state.h"
#include "support/bot_match.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(BotsFactoryTest, EachTeamGetsHalfTheBalanceAmountWithinHalfTheConnections) {
    struct Case {
        int Amount;
        int PerTeam;
    };
    for (const Case each : {Case{6, 3}, Case{16, 8}, Case{24, 8}, Case{1, 0}}) {
        SCOPED_TRACE(each.Amount);
        BotMatch match("de_oldtown", 1, each.Amount);
        match.World.RunSeconds(0.5);
        On(match.Server);
        EXPECT_EQ(BalanceUtils::TeamBotsAmountT(), each.PerTeam);
        EXPECT_EQ(BalanceUtils::TeamBotsAmountCT(), each.PerTeam);
        EXPECT_EQ(BalanceUtils::TotalUsersAmount(), 0);
        EXPECT_FALSE(BalanceUtils::LimitJoinT());
    }
}

Handle<BotState> BotOf(const Handle<TutorialPlayerObject>& player) {
    return player->Entity()->GetComponent<BotState>();
}

TEST(BotsTest, ABotSeesTheNearestEnemyInFrontAndNoneWaitingOutOfPlay) {
    BotMatch match("de_oldtown", 1);
    match.Config->BotsDontMove = true;
    ASSERT_TRUE(match.RunUntilMode(RoundMode::Battle));
    On(match.Server);
    const auto red = TutorialPlayerObjectRegistry::RedTeamPlayers();
    const auto blue = TutorialPlayerObjectRegistry::BlueTeamPlayers();
    ASSERT_GE(blue.size(), 2u);
    const Handle<BotState> eye = BotOf(red[0]);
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
    EXPECT_EQ(eye->visibleEnemy.Get(), blue[0]->PlayerEntity().Get());
    On(match.Server);
    blue[1]->State().Dead = false;
    place(5, 3);
    EXPECT_EQ(eye->visibleEnemy.Get(), blue[1]->PlayerEntity().Get());
    place(-3, -5);
    EXPECT_FALSE(eye->visibleEnemy);
}

TEST(PlayerMapRegistryTest, APlayerInFrontOfAnEnemyIsSeenUnlessHeWaitsOutOfPlayAndLeavesAMarkerWhenLost) {
    BotMatch match("de_oldtown", 1);
    match.Config->BotsDontMove = true;
    ASSERT_TRUE(match.RunUntilMode(RoundMode::Battle));
    On(match.Server);
    const auto red = TutorialPlayerObjectRegistry::RedTeamPlayers();
    const auto blue = TutorialPlayerObjectRegistry::BlueTeamPlayers();
    for (const auto& player : blue) {
        player->Entity()->Object().SetPosition({-20, 0, 25});
    }
    const Handle<PlayerMapRegistry> target = red[1]->Entity()->GetComponent<PlayerMapRegistry>();
    SceneObject& enemy = blue[0]->Entity()->Object();
    const auto standInFront = [&](float distance) {
        On(match.Server);
        enemy.SetPosition(red[1]->Entity()->Object().Position() - enemy.Forward() * distance);
        match.World.Step();
        On(match.Server);
        return target->IsVisibleToEnemy();
    };
    EXPECT_TRUE(standInFront(4));
    // Hidden, he waits dead out of play; a respawn brings him back alive with the flag still set, and then he is in
    // play and can be seen.
    const Vec3 place = red[1]->Entity()->Object().Position();
    red[1]->State().Hidden = true;
    EXPECT_FALSE(standInFront(4));
    red[1]->State().Dead = false;
    red[1]->Entity()->Object().SetPosition(place);
    EXPECT_TRUE(standInFront(4));
    EXPECT_FALSE(standInFront(-4));
    ASSERT_TRUE(target->LastPosition());
    EXPECT_TRUE(standInFront(4));
    EXPECT_FALSE(target->LastPosition());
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
    TriggerDispatcher& mate = steps(red[1], {0, 0, 1});
    TriggerDispatcher& first = steps(blue[0], {3, 0, 0});
    TriggerDispatcher& second = steps(blue[1], {-3, 0, 0});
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
    EXPECT_FALSE(state->isHearEnemy());
}

} // namespace
} // namespace kovar
