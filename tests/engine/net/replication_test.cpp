/*
 * Follows entities, their state and their events from the server to the clients, and checks who
 * may write a property, who receives it and in which order changes are noted. A test writes on one
 * peer, runs the world so that packets travel, and then compares the other peers' copies or
 * journals. A refused write shows in the log and leaves the old value in place.
 */
#include "engine/animation/animator.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/match_states.h"
#include "support/net_fixture.h"

namespace kovar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using NetReplication = NetFixture;

TEST_F(NetReplication, CreationThenControlThenEventsThenCallbacks) {
    World.Link.Conditions = {.Latency = 0.1, .Loss = 0.5f};
    net::Entity& entity = On(Server).Instantiate(NetTemplates::TutorialPlayer, {1, 2, 3});
    // Raised before control is given, yet Alice must hear it after "ControlGained". With half the
    // packets lost, that order cannot come from luck on the link.
    LogRewardEvent::Create(entity).Send();
    entity.AssignControl(*On(Server).Connections().front());
    entity.State<ITutorialPlayerState>().Team = 1;
    World.RunSeconds(3);

    const std::string reward = "[LogRewardEvent Amount=0 Message=] on entity";
    // The whole list is compared, so a repeated note fails too. The server runs the event itself,
    // hence its "from self".
    EXPECT_THAT(Notes(Server), ElementsAre("Attached 3", reward + " from self", "Team"));
    EXPECT_THAT(Notes(Alice), ElementsAre("Attached 3 mine", "ControlGained", reward, "Team"));
    EXPECT_THAT(Notes(Bob), ElementsAre("Attached 3", reward, "Team"));
    EXPECT_EQ(WalkerOn(Alice, entity.Id()).Object().Position(), Vec3(1, 2, 3));
}

TEST_F(NetReplication, ALateJoinerHearsOfAllThatEverChanged) {
    ITutorialPlayerState& state = WalkerOn(Server, AlicesId).State();
    state.Dead = true;
    state.PrimaryWeapon.ItemId = -1;
    // Lets `Dead` go out as true before it is put back. The late joiner must still hear of it,
    // though its value is the initial one again.
    World.RunSeconds(0.2);
    state.Dead = false;
    // Without this the joiner would get a player too, and a third "Attached" would appear.
    Journal(Server).GivesPlayers = false;
    TestEngine& late = World.Join();
    World.RunSeconds(0.5);
    EXPECT_THAT(Notes(late),
                ElementsAre("StartDone", "Connected", "Attached 1", "Attached 2", "Dead", "PrimaryWeapon.ItemId"));
    EXPECT_EQ(WalkerOn(late, AlicesId).State().PrimaryWeapon.ItemId, -1);
}

TEST_F(NetReplication, EachPropertyReachesOnlyItsAudience) {
    ITutorialPlayerState& owned = WalkerOn(Server, AlicesId).State();
    // Clamped to 100, which it already is, so no change is noted for it.
    owned.Health = 150;
    // Reaches Bob but not Alice, who as controller keeps the 1 she writes herself below.
    owned.WeaponIndex = 2;
    owned.BonusCash = true;
    owned.Dead = false;
    EXPECT_EQ(Logged("Property 'Health' is being set to a value larger than the compression settings, it will be "
                     "clamped to [+0, +100]"),
              1);

    ITutorialPlayerState& controlled = WalkerOn(Alice, AlicesId).State();
    // Allowed to the controller, but it stays with her: Bob ends up with the server's 2.
    controlled.WeaponIndex = 1;
    controlled.CharacterSkin.ItemId0 = 5;
    EXPECT_EQ(Logged("Only the owner can modify: 'ItemId0'"), 1);

    ITutorialPlayerState& proxy = WalkerOn(Bob, AlicesId).State();
    proxy.Jump();
    EXPECT_EQ(Logged("Only the owner and controller can modify: 'Jump'"), 1);

    World.RunSeconds(0.5);
    EXPECT_THAT(Notes(Server), IsEmpty()) << "an equal value is no change";
    EXPECT_EQ(controlled.Health, 100);
    EXPECT_EQ(controlled.WeaponIndex, 1);
    EXPECT_EQ(controlled.CharacterSkin.ItemId0, 0);
    EXPECT_EQ(proxy.WeaponIndex, 2);
    EXPECT_FALSE(proxy.BonusCash || controlled.BonusCash);

    WalkerOn(Server, AlicesId).GetEntity().RevokeControl();
    World.RunSeconds(0.5);
    EXPECT_THAT(Notes(Alice), testing::Contains("ControlLost"));
    // The server's 2 was written long before control was revoked; she must get it now without a
    // new write.
    EXPECT_EQ(controlled.WeaponIndex, 2) << "a former controller is a proxy";
}

TEST_F(NetReplication, WritesWithoutAuthorityAreRefusedByThePropertysOwnName) {
    // None of these three is given to a client, so Alice is neither owner nor controller of them.
    const net::NetworkId round = On(Server).Instantiate(NetTemplates::GameModeBombDefuse).Id();
    const net::NetworkId bomb = On(Server).Instantiate(NetTemplates::BombTemplate).Id();
    const net::NetworkId grenade = On(Server).Instantiate(NetTemplates::Grenade).Id();
    World.RunSeconds(0.5);

    On(Alice);
    IGameModeBombDefuse& mode = On(Alice).FindEntity(round)->State<IGameModeBombDefuse>();
    IBombState& planted = On(Alice).FindEntity(bomb)->State<IBombState>();
    IGrenadeState& thrown = On(Alice).FindEntity(grenade)->State<IGrenadeState>();
    ITutorialPlayerState& controlled = WalkerOn(Alice, AlicesId).State();
    ITutorialPlayerState& proxy = WalkerOn(Alice, BobsId).State();
    // The values differ from the initial ones, so a write that slipped through would show below.
    mode.Mode = 3;
    planted.InstallationTimestamp = 5;
    thrown.GrenadeId = 7;
    thrown.ThrownBy = On(Alice).FindEntity(AlicesId);
    controlled.Money = 5;
    // Written to her own player and then to Bob's. The single refusal expected for `WeaponIndex`
    // belongs to the second write.
    controlled.WeaponIndex = 1;
    proxy.WeaponIndex = 1;
    proxy.MoveX = 0.5f;
    proxy.BonusCash = true;
    const char* const refusals[] = {"Only the owner can modify: 'Mode'",
                                    "Only the owner can modify: 'InstallationTimestamp'",
                                    "Only the owner and controller can modify: 'GrenadeId'",
                                    "Only the owner and controller can modify: 'ThrownBy'",
                                    "Only the owner can modify: 'Money'",
                                    "Only the owner and controller can modify: 'WeaponIndex'",
                                    "Only the owner and controller can modify: 'MoveX'"};
    for (const char* refusal : refusals) {
        EXPECT_EQ(Logged(refusal), 1) << refusal;
    }
    // The refusals counted above contain "modify" too, so `Logged` has to forget the lines it has
    // counted for this to be 0.
    EXPECT_EQ(Logged("modify"), 0) << "the controller may write its own WeaponIndex, and anybody BonusCash";
    EXPECT_EQ(mode.Mode, 0);
    EXPECT_EQ(planted.InstallationTimestamp, 0);
    EXPECT_EQ(thrown.GrenadeId, 0);
    EXPECT_FALSE(thrown.ThrownBy.Get());
    EXPECT_EQ(controlled.Money, 0);
    EXPECT_EQ(controlled.WeaponIndex, 1);
    EXPECT_EQ(proxy.WeaponIndex, 0);
    EXPECT_TRUE(proxy.BonusCash);
}

TEST_F(NetReplication, MoreThanAPacketHoldsStillTravelsAndThenTheLinkFallsQuiet) {
    constexpr int crowd = 60;
    // Many times the 1200 bytes allowed below, so the name has to travel in pieces.
    const std::string name(20'000, 'n');
    std::vector<ITutorialPlayerState*> states;
    for (int i = 0; i < crowd; ++i) {
        states.push_back(&On(Server).Instantiate(NetTemplates::BotPlayer).State<ITutorialPlayerState>());
    }
    // The crowd is created on the clean link; what follows measures changes of state, not
    // creation.
    World.RunSeconds(1);

    World.Link.Conditions = {.Latency = 0.1, .Jitter = 0.05, .Loss = 0.25f, .Duplicates = 0.25f};
    size_t largest = 0;
    const Subscription measures =
        World.Link.Sending.Listen([&](Bytes& bytes, int, int) { largest = std::max(largest, bytes.size()); });
    states.back()->NickName = name;
    // Visits the whole numbers among a state's properties, first to set them on the server, then
    // to check them on Bob's side.
    const auto forEachNumber = [](const net::EntityState& state, auto visit) {
        for (net::Property* property : state.Properties()) {
            if (auto* number = dynamic_cast<net::IntProperty*>(property)) {
                visit(*number);
            }
        }
    };
    for (const ITutorialPlayerState* state : states) {
        forEachNumber(*state, [](net::IntProperty& number) { number = 1; });
    }
    World.RunSeconds(8);

    // The transport adds its own bytes to what is measured here, and the sum must fit.
    EXPECT_LE(largest + net::ITransport::OverheadBytes, 1200);
    const std::vector<Handle<net::Entity>> entities = On(Bob).Entities();
    ASSERT_EQ(entities.size(), 2 + crowd);
    EXPECT_TRUE(entities.back()->State<ITutorialPlayerState>().NickName == name);
    // The first two entities are the players of Alice and Bob, whose numbers were not set.
    for (const Handle<net::Entity>& entity : std::span(entities).subspan(2)) {
        forEachNumber(entity->State(), [](net::IntProperty& number) { EXPECT_EQ(number, 1) << number.Path(); });
    }
    largest = 0;
    World.RunSeconds(1);
    // Once all is acknowledged, changes must no longer be resent, or the packets would stay large.
    EXPECT_LT(largest, 250);
}

TEST_F(NetReplication, ATriggerFiresOnceForEachFrameItWasRaisedIn) {
    World.Link.Conditions = {.Latency = 0.1, .Jitter = 0.05, .Loss = 0.3f, .Duplicates = 0.3f};
    int jumps = 0;
    const Subscription counts = WalkerOn(Bob, AlicesId).State().OnJump.Listen([&] { ++jumps; });
    for (int i = 0; i < 20; ++i) {
        // Two raises in the same frame count as one, so 40 calls make 20 jumps.
        WalkerOn(Server, AlicesId).State().Jump();
        WalkerOn(Server, AlicesId).State().Jump();
        // Pauses of one server frame and of half a second alternate, so triggers in neighbouring
        // frames must not merge either.
        World.RunSeconds(i % 2 ? 0.5 : 1.0 / 30);
    }
    World.RunSeconds(1);
    EXPECT_EQ(jumps, 20);
}

TEST_F(NetReplication, AProxyBlendsItsAimAndDrivesItsAnimator) {
    NetWalker& proxy = WalkerOn(Bob, AlicesId);
    auto& animator = Spawn<Animator>([](Animator& made) {
        // The parameters bear the names of state properties, which is how `SetAnimator` can match
        // them.
        made.Controller = std::make_shared<AnimatorController>(
            AnimatorController{.Parameters = {{"MoveX"}, {"Planting", AnimatorParameter::Type::Bool}}});
    });
    proxy.State().SetAnimator(animator);
    WalkerOn(Server, AlicesId).State().Planting = true;
    WalkerOn(Alice, AlicesId).Steer = [](TutorialPlayerCommandInput& input) {
        input.Horizontal = 1;
        input.Pitch = 20;
    };

    // Stops as soon as the aim has begun to turn. A value that jumped to its target would already
    // be 20 here.
    ASSERT_TRUE(World.RunUntil([&] { return proxy.State().Pitch > 0; }));
    EXPECT_LT(proxy.State().Pitch, 20);
    EXPECT_LT(animator.GetFloat("MoveX"), 0.9f);
    World.RunSeconds(1);
    EXPECT_EQ(proxy.State().Pitch, 20);
    EXPECT_NEAR(animator.GetFloat("MoveX"), 1, 0.01);
    EXPECT_TRUE(animator.GetBool("Planting"));
}

TEST_F(NetReplication, AGrenadeFliesFromItsFirstTicksAndNamesItsThrower) {
    World.Link.Conditions = {.Latency = 0.3};
    net::Entity& thrown = On(Server).Instantiate(NetTemplates::Grenade);
    thrown.State<IGrenadeState>().ThrownBy = On(Server).FindEntity(AlicesId);
    ASSERT_TRUE(World.RunUntil([&] { return !!On(Bob).FindEntity(thrown.Id()); }));
    // With 0.3 s each way, the acknowledgement gets back 0.3 s after the grenade appears here.
    // Updates held for it would land another 0.3 s later, too late for the check below.
    World.RunSeconds(0.3);
    const Handle<net::Entity> seen = On(Bob).FindEntity(thrown.Id());
    EXPECT_GT(seen->Object().Position().z, 2) << "updates must not wait until the creation is acknowledged";
    // The reference leads to Bob's own copy of Alice's player, not to the server's object.
    EXPECT_EQ(seen->State<IGrenadeState>().ThrownBy.Get(), On(Bob).FindEntity(AlicesId));

    On(Server).Destroy(On(Server).FindEntity(AlicesId));
    World.RunSeconds(1);
    On(Bob);
    // The grenade outlives its thrower, and the reference reads as empty instead of dangling.
    EXPECT_FALSE(seen->State<IGrenadeState>().ThrownBy.Get());
}

TEST_F(NetReplication, DestroyDetachesAtOnceAndOnlyOnTheServer) {
    // A client has no say in this: the entity must stay, even on his own side.
    On(Bob).Destroy(On(Bob).FindEntity(AlicesId));
    EXPECT_TRUE(On(Bob).FindEntity(AlicesId));

    const Handle<net::Entity> entity = On(Server).FindEntity(AlicesId);
    // Shared ownership keeps the state readable after its entity is gone.
    const std::shared_ptr<ITutorialPlayerState> state = entity->SharedState<ITutorialPlayerState>();
    // Written just before the entity goes: the value stays in the state, but no "Team" note
    // appears in the journals below.
    state->Team = 1;
    On(Server).Destroy(entity->Object());
    // Detached at once, while the handle still works; it turns empty after the world has run.
    EXPECT_FALSE(entity->IsAttached() || On(Server).FindEntity(AlicesId));
    Destroy(WalkerOn(Server, BobsId).Object()); // behind the network's back
    World.RunSeconds(0.2);

    EXPECT_FALSE(entity);
    EXPECT_EQ(state->Team, 1);
    EXPECT_THAT(Notes(Server), ElementsAre("Detached 1", "Detached 2"));
    // Control is lost before the entity detaches, so a listener can still use it then.
    EXPECT_THAT(Notes(Alice), ElementsAre("ControlLost", "Detached 1", "Detached 2"));
}

} // namespace
} // namespace kovar
