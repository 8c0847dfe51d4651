/*
 * Raises global and entity events on one peer of a small simulated network and checks which peers
 * hear them, in what order, and when raising is refused. `On` picks the peer that the next calls
 * act for, `Create` checks the right to raise and `Send` hands the event over. Nothing is heard
 * until the world has run for a while, so a test sends, runs and then reads the journals.
 */
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "support/net_fixture.h"

namespace kovar {
namespace {

using net::EntityTargets;
using net::GlobalTargets;
using testing::ElementsAre;
using testing::IsEmpty;

class NetEvents : public NetFixture {
protected:
    /// Who has heard an event since the last call, by initial.
    std::string Hearers() {
        // 0.3 s is enough for delivery here. One letter is added per note, so an event heard twice
        // by Alice reads "SAAB" and fails as well.
        World.RunSeconds(0.3);
        return std::string(Notes(Server).size(), 'S') + std::string(Notes(Alice).size(), 'A') +
               std::string(Notes(Bob).size(), 'B');
    }
};

TEST_F(NetEvents, GlobalTargets) {
    struct Case {
        GlobalTargets Targets;
        const char* FromServer;
        const char* FromAlice;
    };
    // The server's `back()` connection leads to Bob, Alice's to the server. So OneConnection gives
    // "B" from the server and "S" from Alice, while OnlySelf follows the raiser.
    for (const Case& test : {Case{GlobalTargets::Everyone, "SAB", "SAB"}, Case{GlobalTargets::Others, "AB", "SB"},
                             Case{GlobalTargets::AllClients, "AB", "AB"}, Case{GlobalTargets::OnlyServer, "S", "S"},
                             Case{GlobalTargets::OnlySelf, "S", "A"}, Case{GlobalTargets::OneConnection, "B", "S"}}) {
        for (const auto reliability : {net::Reliability::ReliableOrdered, net::Reliability::Unreliable}) {
            // The connection is passed for all targets; the expected hearers of the other rows
            // show that it does not narrow them.
            BuyWeapon::Create(test.Targets, On(Server).Connections().back().Get(), reliability).Send();
            EXPECT_THAT(Notes(Server), IsEmpty()) << "never inside the send";
            EXPECT_EQ(Hearers(), test.FromServer);
            BuyWeapon::Create(test.Targets, On(Alice).Server().Get(), reliability).Send();
            EXPECT_EQ(Hearers(), test.FromAlice);
        }
    }
}

TEST_F(NetEvents, EntityTargets) {
    using enum EntityTargets;
    // The server owns Alice's player, Alice controls it and Bob is neither. EveryoneExceptOwner
    // thus drops S and leaves "AB".
    const std::pair<EntityTargets, const char*> cases[] = {{Everyone, "SAB"},
                                                           {EveryoneExceptOwner, "AB"},
                                                           {EveryoneExceptController, "SB"},
                                                           {EveryoneExceptOwnerAndController, "B"},
                                                           {OnlyController, "A"},
                                                           {OnlyControllerAndOwner, "SA"},
                                                           {OnlyOwner, "S"}};
    for (const auto& [targets, hearers] : cases) {
        // Owner and controller raise the same event in turn: the hearers depend on the roles
        // around the entity, not on who raised it.
        for (TestEngine* raiser : {&Server, &Alice}) {
            SuicideEvent::Create(On(*raiser).FindEntity(AlicesId), targets).Send();
            EXPECT_EQ(Hearers(), hearers) << static_cast<int>(targets);
        }
    }
    DefusingFinished::Create(On(Server).FindEntity(AlicesId)).Send();
    DefusingFinished::Create().Send();
    World.RunSeconds(0.2);
    EXPECT_THAT(Notes(Bob), ElementsAre("[DefusingFinished] on entity", "[DefusingFinished]"));
}

TEST_F(NetEvents, AClientsEntityEventsAreReliableAndInOrderWithItsGlobalOnes) {
    // Jitter is larger than the pause between two sends, so packets can overtake each other
    // besides being lost or doubled.
    World.Link.Conditions = {.Latency = 0.1, .Jitter = 0.1, .Loss = 0.5f, .Duplicates = 0.25f};
    std::string order;
    const Subscription hears = Journal(Server).Heard.Listen([&](const net::NetworkEvent& event) {
        EXPECT_TRUE(WalkerOn(Server, AlicesId).GetEntity().IsController(event.RaisedBy().Get()));
        order += event.TargetEntity() ? 'e' : 'g';
    });
    for (int i = 0; i < 6; ++i) {
        SetPlayerShootingMode::Create(On(Alice).FindEntity(AlicesId), EntityTargets::OnlyOwner).Send();
        // The pause splits a pair, while a global event and the next round's entity event leave
        // without one. Both spacings have to keep the order.
        World.RunSeconds(0.05);
        BuyWeapon::Create().Send();
    }
    World.RunSeconds(3);
    // Twelve exact letters catch a lost, a repeated and a swapped event alike.
    EXPECT_EQ(order, "egegegegegeg");
}

TEST_F(NetEvents, CreateRefusesWhatThisPeerMayNotRaise) {
    const auto refusal = [](const char* text) {
        return testing::ThrowsMessage<std::logic_error>(testing::HasSubstr(text));
    };
    // This also makes Alice the current peer, which `KillLogEvent::Create()` below depends on, as
    // it names no entity.
    const Handle<net::Entity> bobs = On(Alice).FindEntity(BobsId);
    EXPECT_THAT([] { KillLogEvent::Create(); }, refusal("You are not the server, you can not raise this event"));
    EXPECT_THAT([&] { DamageEvent::Create(bobs); }, refusal("You are not the owner of [Entity 2 TutorialPlayer], you"));
    EXPECT_THAT([&] { DebugTeleport::Create(bobs); }, refusal("You are not the controller of"));
    EXPECT_THAT([] { SuicideEvent::Create(nullptr); }, refusal("entity"));
    // Comes last, because the refusals above need Bob's player still attached.
    On(Alice).Shutdown();
    EXPECT_THAT([&] { SuicideEvent::Create(bobs); },
                refusal("You can not raise events on entities which are not attached"));
}

/// Hears only round ends, without the listener base.
class RoundEnds final : public net::GlobalListener, public IRoundEndEventListener {
public:
    std::vector<int> Heard;

private:
    void OnEvent(const RoundEndEvent& event) override { Heard.push_back(event.RoundEndType); }
};

TEST_F(NetEvents, AnyListenerOfAnEventsInterfaceHearsIt) {
    // The listener has to be spawned while Bob is current; the events are then raised on the
    // server.
    On(Bob);
    RoundEnds& ends = Spawn<RoundEnds>();
    On(Server);
    // 9 lies above the range and arrives as 7 with one log line; 1 passes unchanged.
    for (const int type : {9, 1}) {
        auto end = RoundEndEvent::Create();
        end.RoundEndType = type;
        end.Send();
    }
    World.RunSeconds(0.3);
    EXPECT_THAT(ends.Heard, ElementsAre(7, 1));
    EXPECT_EQ(Logged("clamped to [+0, +7]"), 1);
}

TEST_F(NetEvents, OnlyADebugServerHeedsAClientsTeleport) {
    DebugTeleport::Create(On(Alice).FindEntity(AlicesId)).Send();
    EXPECT_EQ(Hearers(), "A");

    TestNetwork debugWorld(NetJournal::SetUp);
    TestEngine& server = debugWorld.StartServer({.IsDebugBuild = true});
    // Set before `Join`, so that the joining client is given a walker to control.
    Journal(server).GivesPlayers = true;
    debugWorld.Join();
    DebugTeleport::Create(ControlledWalker()->GetEntity()).Send();
    debugWorld.RunSeconds(0.3);
    EXPECT_THAT(Notes(server), testing::Contains("[DebugTeleport Position=(0, 0, 0) Yaw=0] on entity"));
}

} // namespace
} // namespace kovar
