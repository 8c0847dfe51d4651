/*
 * Drives the server's handling of client requests through whole simulated matches: team choice and
 * switch, bonus, purchases, and what becomes of the bomb when its carrier leaves. A test makes one
 * engine current with On, sends an event from there, runs the world so that it arrives, and then
 * reads the player's state on the server. Much of this checks that a client cannot act for another
 * player or get what the server sees no reason for. Log lines about bad client requests are
 * limited in time, so the simulated seconds between requests affect the expected counts.
 */
#include "engine/net/connection.h"
#include "engine/net/entity.h"
#include "engine/physics/collider.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/events/global_server_callbacks.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/shopping_zone.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/match_fixture.h"
#include "ui/match/hud_data.h"
#include "ui/match/weapon_shop_screen.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

constexpr int P250 = 1;
// The purchase test works out the money left from this price, 1000 - 200 = 800, so it has to agree
// with the weapon's definition.
constexpr int P250Price = 200;
constexpr int Rifle = 15;
constexpr int RiflePrice = 2900;

class GlobalServerCallbacksTest : public testing::Test {
protected:
    /// Sends an event from `peer`, and lets it arrive.
    template <class T>
    void Raise(Engine& peer, const std::function<void(T&)>& fill) {
        // Events are created and sent on the current engine, so On decides who the server takes
        // for the sender. The half second afterwards also counts towards the one-second limits on
        // log lines.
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

    // Declared before the two players, whose initialisers call it. Alice joins team 0, the
    // attackers, and Bob team 1, the defenders; the tests count on those teams.
    MatchFixture Match;
    MatchPlayer& Alice = Match.JoinClient(0);
    MatchPlayer& Bob = Match.JoinClient(1);
};

TEST_F(GlobalServerCallbacksTest, RequestsAboutAnotherPlayerChangeNothingAndTheMatchGoesOn) {
    // With 5000 Bob could pay the rifle's 2900, so his unchanged money shows that the request was
    // refused for its sender and not for its price. The pause lets the new amount reach the
    // clients.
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
    // One line for the two bonus requests so far: the one that named Bob left none.
    EXPECT_EQ(Logged("SPOTTED RequireBonusEvent"), 1);
    Raise<SwitchPlayerTeam>(*Alice.Peer, [&](SwitchPlayerTeam& event) { event.Player = Alice.Id; });
    EXPECT_EQ(OnServer(Alice).Team.Get(), 1);
}

TEST_F(GlobalServerCallbacksTest, AClientGetsOnePlayerWhateverItAsksAndOnlyOfARealTeam) {
    // -1 stands for a request with AutoSelect set and team 0; 9 is no team at all. Alice has a
    // player already, so whichever arrives, the count stays at 2 and she stays in team 0.
    for (const int team : {0, 1, -1, 9}) {
        Raise<SetPlayerTeam>(*Alice.Peer, [&](SetPlayerTeam& event) {
            event.Team = team < 0 ? 0 : team;
            event.AutoSelect = team < 0;
        });
    }
    EXPECT_EQ(Records(), 2);
    EXPECT_EQ(OnServer(Alice).Team.Get(), 0);

    // Joining the world gives a client no player yet; that comes with the choice of a team. Team
    // indices are 0 and 1, so 2 is one past the end and is refused, and the valid choice after it
    // still works.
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
        // Three choices in a row from the server itself: the first gives the host its player and
        // the later ones add nothing, while a dedicated server gets none from any of them.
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
        // The teams are brought to each case step by step, starting from Alice against Bob. 3
        // against 2 adds two attackers and a defender, 2 against 2 removes one attacker, and 1
        // against 3 removes another and adds a defender. DestroyServerBot needs a bot to remove,
        // so no case goes below one a side.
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
        // Names the team that is not expected, so the right result can come from AutoSelect alone.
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
        // Returns the money left, not the price paid. From 1000 the pistol leaves 800; the rifle
        // at 2900 is beyond that, and free or unknown weapons take nothing, so every call below
        // gives 800.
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

TEST_F(GlobalServerCallbacksTest, AClientsFreeWeaponNeedsAReasonThatTheServerSees) {
    const auto free = [&](TestEngine& from, const MatchPlayer& player, int weapon) {
        Raise<BuyWeapon>(from, [&](BuyWeapon& event) {
            event.PlayerNetworkId = player.Id;
            event.WeaponId = weapon;
            event.ItemId = -1;
            event.Free = true;
        });
        // Primary, secondary, grenade and money together, so one comparison shows that none of
        // them was given or charged. An empty weapon slot reads -1, an empty grenade slot 0.
        return std::tuple(OnServer(player).PrimaryWeapon.ItemId.Get(), OnServer(player).SecondaryWeapon.ItemId.Get(),
                          OnServer(player).GrenadeId.Get(), OnServer(player).Money.Get());
    };
    const auto before = std::tuple(-1, OnServer(Alice).SecondaryWeapon.ItemId.Get(), 0, 1000);
    ASSERT_GT(std::get<1>(before), 0) << "she holds the pistol";

    // A rifle, a grenade, and the pistol while she has one: no respawn or pick-up gives them.
    EXPECT_EQ(free(*Alice.Peer, Alice, Rifle), before);
    EXPECT_EQ(free(*Alice.Peer, Alice, 21), before);
    EXPECT_EQ(free(*Alice.Peer, Alice, P250), before);
    // Three refusals, one line: the server logs this at most once a second for a client. The pause
    // below lets the next refusal be logged again.
    EXPECT_EQ(Logged("free, which no respawn or pick-up gives him: refused"), 1) << "one line a second";
    Match.World.RunSeconds(1);
    EXPECT_EQ(free(*Alice.Peer, Alice, Rifle), before);
    EXPECT_EQ(Logged("free, which no respawn or pick-up gives him: refused"), 1) << "a second later";

    // Without a pistol, as after a respawn, she gets the pistol free, and only that.
    OnServer(Alice).SecondaryWeapon.ItemId = -1;
    Match.World.RunSeconds(0.2);
    EXPECT_EQ(std::get<1>(free(*Alice.Peer, Alice, Rifle)), -1);
    EXPECT_EQ(std::get<0>(free(*Alice.Peer, Alice, Rifle)), -1);
    EXPECT_EQ(free(*Alice.Peer, Alice, P250), before);

    // What the server itself asks for is given, as for a bot's pick-up.
    EXPECT_GT(std::get<0>(free(Match.Server, Bob, Rifle)), 0);
    EXPECT_EQ(OnServer(Bob).Money.Get(), 1000);
}

TEST_F(GlobalServerCallbacksTest, APaidPurchaseIsHeededInTheOwnZoneInEveryPhaseAndShortlyAfterLeavingIt) {
    // A zone of her side where she stands, as the maps have at the spawn points, and one of the other side's.
    const Vec3 alice = Match.PositionOn(Match.Server, Alice);
    On(Match.Server);
    SceneObject* ours = nullptr;
    SceneObject* theirs = nullptr;
    for (const PlayerTeam team : {PlayerTeam::Terrorist, PlayerTeam::RizuruvTerrorist}) {
        Instantiate([&](SceneObject& zone) {
            // Her zone is centred on her, the other one 20 m to the side. A box of 4 by 4 reaches
            // 2 m from its centre along each axis, so she stands in the first alone.
            zone.SetLocalPosition(team == PlayerTeam::Terrorist ? alice : alice + Vec3(20, 0, 0));
            zone.Add<BoxCollider>(Vec3(4, 3, 4)).SetTrigger(true);
            zone.Add<ShoppingZone>().Team = team;
            (team == PlayerTeam::Terrorist ? ours : theirs) = &zone;
        });
    }
    const auto buy = [&](int weapon) {
        const int money = OnServer(Alice).Money.Get();
        Raise<BuyWeapon>(*Alice.Peer, [&](BuyWeapon& event) {
            event.PlayerNetworkId = Alice.Id;
            event.WeaponId = weapon;
            event.ItemId = -1;
        });
        return money - OnServer(Alice).Money.Get();
    };
    constexpr int Sorrel = 11;    // the attackers' rifle, for 1700
    constexpr int Dunlin = 12;    // the defenders' rifle
    constexpr int Flashbang = 22; // for 200

    // In her zone the phase does not matter; the other side's weapons are never hers.
    for (const RoundMode mode : {RoundMode::WarmingUp, RoundMode::BuyWeapons, RoundMode::Battle, RoundMode::BombPlanted,
                                 RoundMode::AfterBattlePause}) {
        // Refilled for each phase, which costs her 200 + 1700 = 1900. With the 1.5 s pause a phase
        // lasts about 3 s, so each refusal of the defenders' rifle falls outside the limit of one
        // line a second, and five lines are expected.
        OnServer(Alice).Money = 16000;
        Match.SetRoundMode(mode);
        Match.World.RunSeconds(1.5);
        EXPECT_EQ(buy(Flashbang), 200) << static_cast<int>(mode);
        EXPECT_EQ(buy(Dunlin), 0) << static_cast<int>(mode);
        EXPECT_EQ(buy(Sorrel), 1700) << static_cast<int>(mode);
    }
    EXPECT_EQ(Logged("may not buy weapon_dunlin here: refused"), 5);

    // She has just stepped out: what she sent while she stood there still counts, and a moment later nothing.
    On(Match.Server);
    // The zone moves and she stays, which takes her out of it at a known moment. The first
    // purchase is sent 0.2 s later and still sold; the next leaves after 0.2 + 0.5 + 1 = 1.7 s and
    // is refused.
    ours->SetLocalPosition(alice + Vec3(0, 0, 20));
    Match.World.RunSeconds(0.2);
    EXPECT_EQ(buy(Flashbang), 200) << "she stood there a moment ago";
    Match.World.RunSeconds(1);
    EXPECT_EQ(buy(Flashbang), 0);
    EXPECT_EQ(buy(P250), 0);
    // Nor in the other side's zone.
    On(Match.Server);
    theirs->SetLocalPosition(alice);
    Match.World.RunSeconds(0.5);
    EXPECT_EQ(buy(Flashbang), 0);
    // The server's own purchases for her are not its clients'.
    Raise<BuyWeapon>(Match.Server, [&](BuyWeapon& event) {
        event.PlayerNetworkId = Alice.Id;
        event.WeaponId = Flashbang;
        event.ItemId = -1;
    });
    EXPECT_EQ(OnServer(Alice).GrenadeId.Get(), Flashbang);
}

// Latency and jitter are in seconds and loss is a fraction: 0.1, 0.03 and 0.05 are the 100 +- 30
// ms and 5 % of the last row.
const struct {
    const char* Name;
    LinkConditions Link;
} Links[] = {
    {"clean", {}},
    {"50 ms", {.Latency = 0.05}},
    {"100 ms", {.Latency = 0.1}},
    {"100 +- 30 ms, 5 % loss", {.Latency = 0.1, .Jitter = 0.03, .Loss = 0.05f}},
};

/// A zone of her side on every peer, `ahead` metres before where she stands.
void PlaceZone(MatchFixture& match, const MatchPlayer& player, float ahead) {
    const Vec3 at = MatchFixture::PositionOn(match.Server, player) + Vec3(0, 0, ahead);
    // A zone made this way exists just on the engine that is current. Her client's check and the
    // server's each look at their own scene, so both need one.
    for (Engine* peer : {static_cast<Engine*>(&match.Server), static_cast<Engine*>(player.Peer)}) {
        On(*peer);
        Instantiate([&](SceneObject& zone) {
            zone.SetLocalPosition(at);
            zone.Add<BoxCollider>(Vec3(4, 3, 4)).SetTrigger(true);
            zone.Add<ShoppingZone>().Team = PlayerTeam::Terrorist;
        });
    }
}

/// Her client's purchase, as the buy menu makes it.
void BuyOnClient(const MatchPlayer& player, int weapon) {
    On(*player.Peer);
    const Handle<HUDData> hud = ContainerHolder::Container().Resolve<HUDData>();
    // The client takes the price off its display before the server has answered. When the purchase
    // is refused, this is the amount that has to be put back.
    hud->Money.Set(hud->Money.Value() - WeaponDefHelper::GetWeaponDef(weapon)->PriceInBattle);
    auto buy = BuyWeapon::Create();
    buy.WeaponId = weapon;
    buy.ItemId = -1;
    buy.PlayerNetworkId = player.Id;
    buy.Send();
}

TEST(GlobalServerCallbacksLinkTest, APurchaseSentAsHerClientLetsHerBuyOnEnteringIsSoldOnEveryLink) {
    constexpr int Flashbang = 22; // for 200
    constexpr int Trials = 20;
    for (const auto& each : Links) {
        MatchFixture match(each.Link);
        MatchPlayer& alice = match.JoinClient(0);
        match.SetRoundMode(RoundMode::WarmingUp);
        const Vec3 start = MatchFixture::PositionOn(match.Server, alice);
        // The zone's near edge lies 10 - 2 = 8 m ahead, so she starts outside and has to walk in.
        PlaceZone(match, alice, 10);
        int sold = 0;
        for (int trial = 0; trial < Trials; ++trial) {
            match.Respawn(alice, start, 0, 0);
            // Reset in each trial, so that 15'800 at its end means one flashbang sold: 16'000
            // would be a refusal, 15'600 a double sale.
            MatchFixture::StateOn(match.Server, alice.Id).Money = 16000;
            match.World.RunSeconds(1.5);
            // She walks in, and buys the moment her client's rule allows it.
            alice.Input->Vertical = 1;
            // The rule is asked on her client, whose view of her position can differ from the
            // server's by the delay of the link. Buying at the first moment it allows is the
            // tightest case: the server has to sell although she has barely entered.
            const bool allowed = match.World.RunUntil([&] {
                On(*alice.Peer);
                return ShoppingZone::MaySell(MatchFixture::EntityOn(*alice.Peer, alice.Id),
                                             *WeaponDefHelper::GetWeaponDef(Flashbang));
            });
            ASSERT_TRUE(allowed) << each.Name;
            BuyOnClient(alice, Flashbang);
            // She keeps walking while the event travels, then stops; the further second lets the
            // purchase be settled on the slowest link before the money is read.
            match.World.RunSeconds(0.3);
            alice.Input->Vertical = 0;
            match.World.RunSeconds(1);
            sold += MatchFixture::StateOn(match.Server, alice.Id).Money.Get() == 16000 - 200 ? 1 : 0;
        }
        EXPECT_EQ(sold, Trials) << each.Name;
    }
}

TEST(GlobalServerCallbacksLinkTest, ARefusedPurchaseIsTakenBackOnHerClientWithTheReason) {
    constexpr int Flashbang = 22; // for 200
    constexpr int Sorrel = 11;    // the attackers' rifle, for 1700
    for (const auto& link : Links) {
        MatchFixture match(link.Link);
        MatchPlayer& alice = match.JoinClient(0);
        match.SetRoundMode(RoundMode::WarmingUp);
        On(*alice.Peer);
        const Handle<HUDData> hud = ContainerHolder::Container().Resolve<HUDData>();
        std::vector<std::string> told;
        const Tracked listener;
        const Handle<SignalBus> bus = ContainerHolder::Container().Resolve<SignalBus>();
        bus->Subscribe<NotInShoppingZoneSignal>(&listener, [&] { told.emplace_back("NotInShoppingZone"); });
        bus->Subscribe<NotEnoughMoneySignal>(&listener, [&] { told.emplace_back("DontHaveEnoughMoney"); });
        // What she carries, as one peer sees it. Comparing the server's view with her client's
        // tells a purchase merely shown early from one that was made.
        const auto kit = [&](Engine& peer) {
            const ITutorialPlayerState& state = MatchFixture::StateOn(peer, alice.Id);
            return std::tuple(state.PrimaryWeapon.ItemId.Get(), state.SecondaryWeapon.ItemId.Get(),
                              state.GrenadeId.Get(), state.WeaponIndex.Get());
        };
        // A rifle for money that the server has just taken; a flashbang out of her zone, which only the server has.
        const struct {
            int Weapon;
            // Changes the server's state right before the purchase, without running the world, so
            // her client still acts on the old view: for the rifle it shows 5000 while the server
            // has 1000, too little for 1700.
            std::function<void()> Force;
            const char* Told;
        } refusals[] = {
            {Sorrel, [&] { MatchFixture::StateOn(match.Server, alice.Id).Money = 1000; }, "DontHaveEnoughMoney"},
            {Flashbang,
             [&] {
                 On(match.Server);
                 Instantiate([&](SceneObject& zone) {
                     zone.SetLocalPosition(MatchFixture::PositionOn(match.Server, alice) + Vec3(0, 0, 30));
                     zone.Add<BoxCollider>(Vec3(4, 3, 4)).SetTrigger(true);
                     zone.Add<ShoppingZone>().Team = PlayerTeam::Terrorist;
                 });
             },
             "NotInShoppingZone"},
        };
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(testing::Message() << link.Name << ", " << refusal.Told);
            MatchFixture::StateOn(match.Server, alice.Id).Money = 5000;
            match.World.RunSeconds(1);
            On(*alice.Peer);
            ASSERT_EQ(hud->Money.Value(), 5000);
            const auto before = kit(match.Server);
            ASSERT_EQ(kit(*alice.Peer), before);
            told.clear();
            refusal.Force();
            BuyOnClient(alice, refusal.Weapon);
            // The kit first changes on her client alone, then the refusal undoes it. The display
            // ends at the server's amount: for the rifle 5000 - 1700 = 3300 at first, then 1000;
            // for the flashbang 4800, then 5000 again.
            EXPECT_TRUE(match.World.RunUntil([&] { return kit(*alice.Peer) != before; }, 0.2))
                << "her client gives it at once";
            match.World.RunSeconds(1);
            EXPECT_EQ(kit(match.Server), before);
            EXPECT_EQ(kit(*alice.Peer), before);
            On(*alice.Peer);
            EXPECT_EQ(hud->Money.Value(), MatchFixture::StateOn(match.Server, alice.Id).Money.Get());
            EXPECT_EQ(told, std::vector<std::string>{refusal.Told});
        }
    }
}

TEST_F(GlobalServerCallbacksTest, TheBonusIsClaimedOnceAndABadRequestIsLoggedOnceASecond) {
    // Twenty claims leave without time passing between them, so they can be on their way before
    // the first is granted. One bonus and one line must result, and a later claim adds no line.
    for (int i = 0; i < 20; ++i) {
        On(*Alice.Peer);
        auto claim = RequireBonusEvent::Create();
        claim.PlayerId = Alice.Id;
        claim.Send();
    }
    Match.World.RunSeconds(1);
    EXPECT_TRUE(OnServer(Alice).BonusCash.Get());
    EXPECT_EQ(Logged("SPOTTED RequireBonusEvent"), 1);
    Raise<RequireBonusEvent>(*Alice.Peer, [&](RequireBonusEvent& event) { event.PlayerId = Alice.Id; });
    EXPECT_EQ(Logged("SPOTTED RequireBonusEvent"), 0);

    // Each client has its own budget for each kind of line.
    for (int second = 0; second < 3; ++second) {
        for (TestEngine* peer : {Alice.Peer, Bob.Peer}) {
            for (int i = 0; i < 10; ++i) {
                On(*peer);
                auto buy = BuyWeapon::Create();
                buy.PlayerNetworkId = net::NetworkId{999};
                buy.Send();
                auto unknown = BuyWeapon::Create();
                unknown.PlayerNetworkId = peer == Alice.Peer ? Alice.Id : Bob.Id;
                unknown.WeaponId = 777;
                unknown.Send();
            }
        }
        Match.World.RunSeconds(1.1);
    }
    EXPECT_EQ(Logged("Player with network id 999 not found"), 6);
    EXPECT_EQ(Logged("Can't buy weapon: "), 6);
    Raise<BuyWeapon>(Match.Server, [](BuyWeapon& event) { event.PlayerNetworkId = net::NetworkId{999}; });
    Raise<BuyWeapon>(Match.Server, [](BuyWeapon& event) { event.PlayerNetworkId = net::NetworkId{999}; });
    EXPECT_EQ(Logged("Player with network id 999 not found"), 2) << "the server's own are all told";
}

TEST_F(GlobalServerCallbacksTest, ALeavingCarrierHandsTheBombToALivingAttackerOrDropsIt) {
    // The dead bot joins before the living one, so passing the bomb simply to whichever attacker
    // joined first would be caught.
    MatchPlayer& dead = Match.AddBot(0);
    MatchPlayer& living = Match.AddBot(0);
    OnServer(dead).Dead = true;
    OnServer(Alice).HasBomb = true;
    // Read now, because her entity is gone from the server once she has left.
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
    // Bob is alive but a defender, so he is no candidate; with both bots out of the question the
    // bomb becomes an entity to pick up.
    EXPECT_FALSE(OnServer(dead).HasBomb.Get());
    EXPECT_EQ(EntitiesOf(NetTemplates::PickableBomb), 1);
    EXPECT_EQ(Logged("НЕ СМОГ ПОНЯТЬ"), 1);
}

} // namespace
} // namespace kovar
