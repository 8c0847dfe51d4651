#include "engine/net/connection.h"
#include "engine/net/entity.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/events/global_server_callbacks.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "support/match_fixture.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

constexpr int P250 = 1;
constexpr int P250Price = 200;
constexpr int Rifle = 15;
constexpr int RiflePrice = 2900;

class GlobalServerCallbacksTest : public testing::Test {
protected:
    /// Sends an event from `peer`, and lets it arrive.
    template <class T>
    void Raise(Engine& peer, const std::function<void(T&)>& fill) {
        On(peer);
        T event = T::Create(net::GlobalTargets::OnlyServer);
        fill(event);
        event.Send();
        Match.World.RunSeconds(0.5);
    }

    ITutorialPlayerState& OnServer(const MatchPlayer& player) { return Match.StateOn(Match.Server, player.Id); }

    int Records() {
        On(Match.Server);
        return TutorialPlayerObjectRegistry::playersAmount();
    }

    int EntitiesOf(net::TemplateId kind) {
        const auto entities = On(Match.Server).Entities();
        return static_cast<int>(std::ranges::count_if(
            entities, [&](const Handle<net::Entity>& entity) { return entity->GetTemplateId() == kind; }));
    }

    MatchFixture Match;
    MatchPlayer& Alice = Match.JoinClient(0);
    MatchPlayer& Bob = Match.JoinClient(1);
};

TEST_F(GlobalServerCallbacksTest, RequestsAboutAnotherPlayerChangeNothingAndTheMatchGoesOn) {
    OnServer(Bob).Money = 5000;
    Match.World.RunSeconds(0.2);
    Raise<SwitchPlayerTeam>(*Alice.Peer, [&](SwitchPlayerTeam& event) { event.Player = Bob.Id; });
    Raise<RequireBonusEvent>(*Alice.Peer, [&](RequireBonusEvent& event) { event.PlayerId = Bob.Id; });
    for (const bool free : {false, true}) {
        Raise<BuyWeapon>(*Alice.Peer, [&](BuyWeapon& event) {
            event.PlayerNetworkId = Bob.Id;
            event.WeaponId = Rifle;
            event.Free = free;
        });
    }
    On(*Alice.Peer);
    auto profile = SetPlayerProfile::Create(Match.EntityOn(*Alice.Peer, Bob.Id), net::EntityTargets::OnlyOwner);
    profile.Name = "Bobby Tables";
    profile.Send();
    Match.World.RunSeconds(0.5);

    const ITutorialPlayerState& bob = OnServer(Bob);
    EXPECT_EQ(bob.Team.Get(), 1);
    EXPECT_FALSE(bob.BonusCash.Get());
    EXPECT_EQ(bob.Money.Get(), 5000);
    EXPECT_NE(bob.NickName.Get(), "Bobby Tables");

    // The same requests about herself are heeded.
    Raise<RequireBonusEvent>(*Alice.Peer, [&](RequireBonusEvent& event) { event.PlayerId = Alice.Id; });
    EXPECT_TRUE(OnServer(Alice).BonusCash.Get());
    EXPECT_EQ(Logged("SPOTTED RequireBonusEvent"), 1);
    Raise<SwitchPlayerTeam>(*Alice.Peer, [&](SwitchPlayerTeam& event) { event.Player = Alice.Id; });
    EXPECT_EQ(OnServer(Alice).Team.Get(), 1);
}

TEST_F(GlobalServerCallbacksTest, AClientGetsOnePlayerWhateverItAsksAndOnlyOfARealTeam) {
    for (const int team : {0, 1, -1, 9}) {
        Raise<SetPlayerTeam>(*Alice.Peer, [&](SetPlayerTeam& event) {
            event.Team = team < 0 ? 0 : team;
            event.AutoSelect = team < 0;
        });
    }
    EXPECT_EQ(Records(), 2);
    EXPECT_EQ(OnServer(Alice).Team.Get(), 0);

    TestEngine& carol = Match.World.Join();
    Match.World.RunSeconds(1);
    Raise<SetPlayerTeam>(carol, [](SetPlayerTeam& event) { event.Team = 2; });
    EXPECT_EQ(Records(), 2) << "there are only two teams";
    Raise<SetPlayerTeam>(carol, [](SetPlayerTeam& event) { event.Team = 1; });
    EXPECT_EQ(Records(), 3);
}

TEST(GlobalServerCallbacksHostTest, TheHostGetsOnePlayerOfItsOwnAndADedicatedServerNone) {
    for (const bool dedicated : {false, true}) {
        Platform server;
        if (dedicated) {
            server.Arguments = {"kovar", "-batchmode", "-nographics"};
        }
        MatchFixture match({}, server);
        for (int i = 0; i < 3; ++i) {
            On(match.Server);
            auto choice = SetPlayerTeam::Create(net::GlobalTargets::OnlyServer);
            choice.Team = 1;
            choice.Send();
            match.World.RunSeconds(0.3);
        }
        On(match.Server);
        EXPECT_EQ(TutorialPlayerObjectRegistry::playersAmount(), dedicated ? 0 : 1);
        EXPECT_EQ(TutorialPlayerObjectRegistry::blueTeamUsersAmount(), dedicated ? 0 : 1);
    }
}

TEST_F(GlobalServerCallbacksTest, AutoSelectJoinsTheSmallerTeamAndAttackersOnATie) {
    struct Case {
        int Attackers;
        int Defenders;
        int Expected;
    };
    for (const Case& test : {Case{3, 2, 1}, Case{2, 2, 0}, Case{1, 3, 0}}) {
        On(Match.Server);
        while (TutorialPlayerObjectRegistry::redTeamAmount() < test.Attackers) {
            Match.AddBot(0);
        }
        while (TutorialPlayerObjectRegistry::blueTeamAmount() < test.Defenders) {
            Match.AddBot(1);
        }
        while (TutorialPlayerObjectRegistry::redTeamAmount() > test.Attackers) {
            TutorialPlayerObjectRegistry::DestroyServerBot(0);
        }
        while (TutorialPlayerObjectRegistry::blueTeamAmount() > test.Defenders) {
            TutorialPlayerObjectRegistry::DestroyServerBot(1);
        }
        SetPlayerTeam choice;
        choice.AutoSelect = true;
        choice.Team = 1 - test.Expected;
        EXPECT_EQ(GlobalServerCallbacks::GetTeamIndex(choice), test.Expected)
            << test.Attackers << " against " << test.Defenders;
    }
}

TEST_F(GlobalServerCallbacksTest, ATeamSwitchIsLimitedAndLeavesNoBombOrDefuseBehind) {
    OnServer(Alice).HasBomb = true;
    OnServer(Bob).Defusing = true;
    Raise<SwitchPlayerTeam>(*Alice.Peer, [&](SwitchPlayerTeam& event) { event.Player = Alice.Id; });
    Raise<SwitchPlayerTeam>(*Bob.Peer, [&](SwitchPlayerTeam& event) { event.Player = Bob.Id; });
    EXPECT_EQ(OnServer(Alice).Team.Get(), 1);
    EXPECT_FALSE(OnServer(Alice).HasBomb.Get());
    EXPECT_EQ(EntitiesOf(NetTemplates::PickableBomb), 1) << "dropped where she stood";
    EXPECT_EQ(OnServer(Bob).Team.Get(), 0);
    EXPECT_FALSE(OnServer(Bob).Defusing.Get());

    // Once switched, a client may not switch again until it respawns; the server itself may.
    Raise<SwitchPlayerTeam>(*Alice.Peer, [&](SwitchPlayerTeam& event) { event.Player = Alice.Id; });
    EXPECT_EQ(OnServer(Alice).Team.Get(), 1);
    Raise<SwitchPlayerTeam>(Match.Server, [&](SwitchPlayerTeam& event) { event.Player = Alice.Id; });
    EXPECT_EQ(OnServer(Alice).Team.Get(), 0);

    Raise<SwitchPlayerTeam>(Match.Server, [](SwitchPlayerTeam& event) { event.Player = net::NetworkId{999}; });
    EXPECT_EQ(Logged("CANNOT RESOLVE NULL ENTITY"), 1);
}

TEST_F(GlobalServerCallbacksTest, APurchaseCostsItsPriceUnlessFreeAndIsRefusedWithoutTheMoney) {
    const auto buy = [&](int weapon, bool free) {
        Raise<BuyWeapon>(*Alice.Peer, [&](BuyWeapon& event) {
            event.PlayerNetworkId = Alice.Id;
            event.WeaponId = weapon;
            event.ItemId = -1;
            event.Free = free;
        });
        return OnServer(Alice).Money.Get();
    };
    EXPECT_EQ(buy(P250, false), 1000 - P250Price);
    EXPECT_EQ(buy(P250, true), 1000 - P250Price);
    EXPECT_EQ(buy(Rifle, false), 1000 - P250Price) << "too dear";
    EXPECT_EQ(buy(Rifle, true), 1000 - P250Price);
    static_cast<void>(RiflePrice);
    EXPECT_EQ(buy(777, false), 1000 - P250Price);
    EXPECT_EQ(Logged("Can't buy weapon: "), 1);

    Raise<BuyWeapon>(*Alice.Peer, [](BuyWeapon& event) { event.PlayerNetworkId = net::NetworkId{999}; });
    EXPECT_EQ(Logged("Player with network id 999 not found"), 1);
}

TEST_F(GlobalServerCallbacksTest, ALeavingCarrierHandsTheBombToALivingAttackerOrDropsIt) {
    MatchPlayer& dead = Match.AddBot(0);
    MatchPlayer& living = Match.AddBot(0);
    OnServer(dead).Dead = true;
    OnServer(Alice).HasBomb = true;
    const std::string nickname = OnServer(Alice).NickName.Get();
    std::vector<std::string> left;
    const Tracked listener;
    On(*Bob.Peer);
    ContainerHolder::Container().Resolve<SignalBus>()->Subscribe<PlayerLeave>(
        &listener, [&](const PlayerLeave& event) { left.push_back(event.PlayerNickname); });
    // One who leaves before choosing a team had no player to announce.
    TestEngine& carol = Match.World.Join();
    Match.World.RunSeconds(0.5);
    On(carol).Shutdown();
    Match.World.RunSeconds(11);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(Records(), 4);

    On(Match.Server);
    TutorialPlayerObjectRegistry::GetPlayer(Match.EntityOn(Match.Server, Alice.Id))->Connection()->Disconnect();
    Match.World.RunSeconds(1);
    EXPECT_EQ(Records(), 3);
    EXPECT_FALSE(On(Match.Server).FindEntity(Alice.Id));
    EXPECT_EQ(left, std::vector<std::string>{nickname});
    EXPECT_FALSE(OnServer(dead).HasBomb.Get());
    EXPECT_TRUE(OnServer(living).HasBomb.Get());
    EXPECT_EQ(Logged("СКИНУЛ БОМБУ"), 1);

    // With no living attacker left the bomb lies where the carrier stood.
    OnServer(living).Dead = true;
    On(Match.Server);
    TutorialPlayerObjectRegistry::DestroyPlayer(
        TutorialPlayerObjectRegistry::GetPlayer(Match.EntityOn(Match.Server, living.Id)));
    Match.World.RunSeconds(0.5);
    EXPECT_FALSE(OnServer(dead).HasBomb.Get());
    EXPECT_EQ(EntitiesOf(NetTemplates::PickableBomb), 1);
    EXPECT_EQ(Logged("НЕ СМОГ ПОНЯТЬ"), 1);
}

} // namespace
} // namespace kovar
