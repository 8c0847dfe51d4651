/*
 * Takes damage, death, respawn, weapon drops and purchases through a match of a server and its
 * clients. Most tests change or read state on the server, step the world so that events and state
 * can travel, and only then look at the other peers. On() makes one peer current for the calls
 * that follow, so it is repeated after anything that may have switched peers. Alice and Bob carry
 * different skins of the same pistol, so an item id tells whose weapon lies where.
 */
#include "engine/net/entity.h"
#include "engine/net/hitbox.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/gameplay/weapons/player_weapon_drop.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/armed_match.h"
#include "support/hud_on_client.h"
#include "ui/match/hud_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

// The item number of the skin the fixture gives Bob. Alice has PistolSkin, so a swap of two equal
// pistols can still be seen.
constexpr int SandPistolSkin = 2;

// Each test is itself a new armed match, which is why Match, Alice, Bob and Place are used without
// a prefix.
class DamageAndPickUp : public testing::Test, public ArmedMatch {
protected:
    DamageAndPickUp() : ArmedMatch({}, "weapon_p250_sand") {}

    // The player must exist on that peer, as neither pointer on the way is checked.
    PlayerDamageController& DamageOn(Engine& peer, const MatchPlayer& player) {
        return *PlayerAccessPoint::Of(EntityOn(peer, player))->PlayerDamageController;
    }
    /// On the server, as a gun or a grenade would.
    bool Hit(const MatchPlayer& victim, int damage, const MatchPlayer* attacker, int weaponId = 1) {
        // Damage is narrowed to 8 bits below, so callers stay within 0 to 255: 300 would arrive as
        // 44. The result tells whether this very hit killed, so a hit on a corpse gives false.
        On(Match.Server);
        bool killed = false;
        DamageOn(Match.Server, victim)
            .ApplyDamage(static_cast<std::uint8_t>(damage), killed,
                         attacker ? &EntityOn(Match.Server, *attacker) : nullptr, weaponId, false);
        return killed;
    }
    // Gives the live state, not a copy: a test can write through it, and a later Get() sees the
    // newer value.
    ITutorialPlayerState& ServerState(const MatchPlayer& player) { return Match.StateOn(Match.Server, player.Id); }
    // Looks at the server's entities alone. Each match adds true, that is 1.
    int PickableBombs() {
        int count = 0;
        for (const Handle<net::Entity>& entity : On(Match.Server).Entities()) {
            count += entity->GetTemplateId() == NetTemplates::PickableBomb;
        }
        return count;
    }
};

TEST_F(DamageAndPickUp, TheSameTeamIsSparedAndDeathComesOnceWithItsRecords) {
    // A team-mate's hit changes nothing; one's own counts.
    ServerState(Bob).Team = 0;
    // Bob now shares Alice's team, so health stays at 100.
    EXPECT_FALSE(Hit(Bob, 30, &Alice));
    EXPECT_EQ(ServerState(Bob).Health.Get(), 100);
    // Bob is on his own team too, so the rule that spares team-mates has to make an exception for
    // oneself: 100 - 30 = 70.
    EXPECT_FALSE(Hit(Bob, 30, &Bob));
    EXPECT_EQ(ServerState(Bob).Health.Get(), 70);
    // Back to the other team, or Alice's next hit would be spared as well.
    ServerState(Bob).Team = 1;

    // Overkill clamps at 0; the bomb is dropped where he fell; a second hit in the same tick does nothing.
    ServerState(Bob).HasBomb = true;
    // 70 - 255 would be -185, but health stops at 0.
    EXPECT_TRUE(Hit(Bob, 255, &Alice));
    EXPECT_FALSE(Hit(Bob, 30, &Alice));
    EXPECT_EQ(ServerState(Bob).Health.Get(), 0);
    EXPECT_TRUE(ServerState(Bob).Dead.Get());
    EXPECT_EQ(ServerState(Bob).Deaths.Get(), 1);
    EXPECT_FALSE(ServerState(Bob).HasBomb.Get());
    // One bomb after two hits: the second hit neither counted a death nor dropped another.
    EXPECT_EQ(PickableBombs(), 1);

    // A kill gives no credit to oneself.
    const int money = ServerState(Alice).Money.Get();
    // The first entity is the killer and the second the victim; here both are Alice.
    PlayerDamageController::ApplyKillCredit(EntityOn(Match.Server, Alice), EntityOn(Match.Server, Alice), 300);
    EXPECT_EQ(ServerState(Alice).Frags.Get(), 0);
    PlayerDamageController::ApplyKillCredit(EntityOn(Match.Server, Alice), EntityOn(Match.Server, Bob), 300);
    EXPECT_EQ(ServerState(Alice).Frags.Get(), 1);
    // The money was read before both calls, so this also shows that the first paid nothing. The
    // sum is capped: 15900 + 300 would give 16000.
    EXPECT_EQ(ServerState(Alice).Money.Get(), std::min(16000, money + 300));

    // The corpse's hitboxes and capsule go off on every peer.
    Match.World.RunSeconds(0.5);
    for (TestEngine* peer : Peers()) {
        net::Entity& corpse = EntityOn(*peer, Bob);
        EXPECT_FALSE(corpse.GetComponent<net::HitboxBody>()->IsEnabled());
        EXPECT_FALSE(corpse.GetComponent<CapsuleCollider>()->IsEnabled());
    }

    // A respawn of the dead resets his weapons; a forced one his score.
    On(Match.Server);
    // True forces the respawn, which is why the one death counted above goes back to 0 and the
    // money to 1000.
    DamageOn(Match.Server, Bob).Respawn(true);
    EXPECT_EQ(ServerState(Bob).Health.Get(), 100);
    EXPECT_FALSE(ServerState(Bob).Dead.Get());
    EXPECT_EQ(ServerState(Bob).Deaths.Get(), 0);
    EXPECT_EQ(ServerState(Bob).Money.Get(), 1000);
    Match.World.RunSeconds(1);
    for (TestEngine* peer : Peers()) {
        EXPECT_TRUE(EntityOn(*peer, Bob).GetComponent<net::HitboxBody>()->IsEnabled());
    }
    // Read on Bob's own client, so the pistol must have travelled from the server too.
    EXPECT_EQ(Match.StateOn(*Bob.Peer, Bob.Id).SecondaryWeapon.ItemId.Get(), SandPistolSkin) << "the pistol again";
}

TEST_F(DamageAndPickUp, ShotsKillAndTheDeadLeaveTheirWeaponToPick) {
    On(Match.Server);
    // The reward belongs to the weapon, so it is looked up under the plain weapon's name, not a
    // skin's.
    const int reward = WeaponDefHelper::GetWeaponDef("weapon_p250")->KillReward;
    const int money = ServerState(Alice).Money.Get();
    while (!ServerState(Bob).Dead.Get()) {
        // A round of fire without a hit ends the test here; otherwise the loop would never finish.
        ASSERT_GT(ShootAtBob(1), 0);
    }
    EXPECT_EQ(ServerState(Alice).Frags.Get(), 1);
    EXPECT_EQ(ServerState(Alice).Money.Get(), std::min(16000, money + reward));

    // Alice stands over the body: her client offers his pistol, in his skin.
    Place(Alice, Match.PositionOn(Match.Server, Bob) + Vec3(0.5f, 0, 0), 0, false);
    // The offer is worked out on the picker's own client, so her peer is current from here until
    // the pick.
    On(*Alice.Peer);
    PlayerWeaponPicker& picker =
        *EntityOn(*Alice.Peer, Alice).Object().FindChild("PickZone")->GetComponent<PlayerWeaponPicker>();
    const auto offered = picker.availableWeaponDrops();
    // There may be no list at all, so that is tested before its size.
    ASSERT_TRUE(offered && offered->size() == 1);
    EXPECT_EQ((*offered)[0]->activeDrop,
              (WeaponDrop{.type = WeaponType::Secondary, .weaponId = 1, .itemId = SandPistolSkin}));

    picker.Pick(*(*offered)[0]);
    // The pick begins on her client and the server decides, so the test waits for the server's
    // state to change.
    ASSERT_TRUE(
        Match.World.RunUntil([&] { return ServerState(Alice).SecondaryWeapon.ItemId.Get() == SandPistolSkin; }));
    // The other peers learn of the swap later than the server.
    Match.World.RunSeconds(0.5);
    ExpectAliceAgreesEverywhere();
    for (TestEngine* peer : Peers()) {
        const PlayerWeaponDrop& drop =
            *EntityOn(*peer, Bob).Object().FindChild("DropZone")->GetComponent<PlayerWeaponDrop>();
        EXPECT_EQ(drop.activeDrop.itemId, PistolSkin) << "his body now offers her old pistol";
    }
}

TEST_F(DamageAndPickUp, ADeadPlayersRifleIsPickedFreeOnceAndNoOtherWeaponIsFree) {
    const int rifle = WeaponDefHelper::GetWeaponIdNum("weapon_trivet");
    // A weapon given with item -1 comes in its first skin, so this is the item Bob will hold and
    // Alice will pick up.
    const int rifleSkin = WeaponSlotUtils::FirstItemOfWeapon(rifle);
    On(Match.Server);
    Kit(Match.Server, Bob).SetWeapon(rifle, -1);
    Match.World.RunSeconds(0.5);
    // The body makes a single offer, and Bob also carries a pistol. The rifle has to be out when
    // he dies.
    ASSERT_EQ(ServerState(Bob).WeaponIndex.Get(), 0) << "the rifle in hand";
    ASSERT_TRUE(Hit(Bob, 100, &Alice));
    Match.World.RunSeconds(0.5);
    Place(Alice, Match.PositionOn(Match.Server, Bob) + Vec3(0.5f, 0, 0), 0, false);
    // Read after the kill, so the credit for Bob cannot be mistaken for the price of a weapon.
    const int money = ServerState(Alice).Money.Get();

    On(*Alice.Peer);
    PlayerWeaponPicker& picker =
        *EntityOn(*Alice.Peer, Alice).Object().FindChild("PickZone")->GetComponent<PlayerWeaponPicker>();
    const auto offered = picker.availableWeaponDrops();
    ASSERT_TRUE(offered && offered->size() == 1);
    picker.Pick(*(*offered)[0]);
    ASSERT_TRUE(Match.World.RunUntil([&] { return ServerState(Alice).PrimaryWeapon.ItemId.Get() == rifleSkin; }));
    EXPECT_EQ(ServerState(Alice).Money.Get(), money);

    // The pick-up is spent: the same rifle again, or another, is no longer free.
    Place(Alice, {0, 0, -20}, 0, false);
    // First the weapon she did pick up, then one she never did. Neither may be free now.
    for (const char* weapon : {"weapon_trivet", "weapon_gannet"}) {
        On(Match.Server);
        // The slot is emptied on the server first. If it still holds -1 after the request, nothing
        // was given.
        ServerState(Alice).PrimaryWeapon.ItemId = -1;
        On(*Alice.Peer);
        auto again = BuyWeapon::Create();
        again.PlayerNetworkId = Alice.Id;
        again.WeaponId = WeaponDefHelper::GetWeaponIdNum(weapon);
        again.ItemId = -1;
        // Only a claim by the client: the server grants it when a respawn or a pick-up allows it.
        again.Free = true;
        again.Send();
        // More than a second passes between the tries, because the server logs one line a second
        // for what a client sends, and both refusals are counted below.
        Match.World.RunSeconds(1.1);
        EXPECT_EQ(ServerState(Alice).PrimaryWeapon.ItemId.Get(), -1) << weapon;
        EXPECT_EQ(ServerState(Alice).Money.Get(), money);
    }
    EXPECT_EQ(Logged("free, which no respawn or pick-up gives him: refused"), 2);
}

TEST_F(DamageAndPickUp, APickUpThatHerClientDidNotAskForAtOnceIsForgottenAtTheRespawn) {
    const int rifle = WeaponDefHelper::GetWeaponIdNum("weapon_trivet");
    On(Match.Server);
    Kit(Match.Server, Bob).SetWeapon(rifle, -1);
    Match.World.RunSeconds(0.5);
    ASSERT_TRUE(Hit(Bob, 100, &Alice));
    Match.World.RunSeconds(0.5);
    Place(Alice, Match.PositionOn(Match.Server, Bob) + Vec3(0.5f, 0, 0), 0, false);

    // A client that picks the rifle up on the server alone, and keeps it in hand for later.
    On(*Alice.Peer);
    // Sent by hand instead of through the picker, so that the request for the weapon does not
    // follow by itself.
    auto pick =
        PickDropEvent::Create(Handle<net::Entity>(&EntityOn(*Alice.Peer, Alice)), net::EntityTargets::OnlyOwner);
    pick.PickerEntity = Alice.Id;
    pick.DropperEntity = Bob.Id;
    pick.Send();
    Match.World.RunSeconds(0.5);
    const PlayerWeaponDrop& bobs =
        *EntityOn(Match.Server, Bob).Object().FindChild("DropZone")->GetComponent<PlayerWeaponDrop>();
    // An offer of -1 is empty: the rifle has left the body, although her client has not asked for
    // it yet.
    ASSERT_EQ(bobs.activeDrop.weaponId, -1) << "the server gave her the rifle from his body";

    // This respawn has to wipe out the rifle she never asked for.
    Place(Alice, {0, 0, -20}, 0, true);
    On(*Alice.Peer);
    auto later = BuyWeapon::Create();
    later.PlayerNetworkId = Alice.Id;
    later.WeaponId = rifle;
    later.ItemId = -1;
    later.Free = true;
    later.Send();
    Match.World.RunSeconds(1);
    // Had the pick-up outlived the respawn, this free request would have put the rifle in the
    // slot.
    EXPECT_EQ(ServerState(Alice).PrimaryWeapon.ItemId.Get(), -1);
    EXPECT_GT(ServerState(Alice).SecondaryWeapon.ItemId.Get(), 0) << "the pistol of the respawn";
}

TEST_F(DamageAndPickUp, AHostileClientChangesNothingThatItMayNot) {
    // Copies the values out. The state itself is live, and comparing it with itself would show
    // nothing.
    const auto aliceBefore = [&] {
        const ITutorialPlayerState& state = ServerState(Alice);
        return std::tuple(state.Health.Get(), state.Money.Get(), state.SecondaryWeapon.ItemId.Get(),
                          state.PrimaryWeapon.ItemId.Get(), state.GrenadeId.Get());
    };
    // Bob lies dead beside Alice, his pistol on offer to her.
    Hit(Bob, 255, &Alice);
    Place(Alice, Match.PositionOn(Match.Server, Bob) + Vec3(0.5f, 0, 0), 0, false);
    const auto bobsOffer = [&](Engine& peer) {
        return EntityOn(peer, Bob).Object().FindChild("DropZone")->GetComponent<PlayerWeaponDrop>()->activeDrop.itemId;
    };
    // Taken after the kill and the move, which may change her state themselves.
    const auto before = aliceBefore();
    const int rifle = WeaponDefHelper::GetWeaponIdNum("weapon_linnet");
    // A true skin of this rifle. Bob's purchase for Alice is therefore right in weapon and skin,
    // and is refused for who sent it.
    const int linnetSkin = 71;

    On(*Bob.Peer);
    // Bob, as though he were Alice: a suicide, a pick-up, and purchases for her.
    SuicideEvent::Create(EntityOn(*Bob.Peer, Alice).Object().GetComponent<net::Entity>()).Send();
    auto pick = PickDropEvent::Create(EntityOn(*Bob.Peer, Alice).Object().GetComponent<net::Entity>());
    pick.PickerEntity = Alice.Id;
    pick.DropperEntity = Bob.Id;
    pick.Send();
    auto buy = BuyWeapon::Create();
    buy.PlayerNetworkId = Alice.Id;
    buy.WeaponId = rifle;
    buy.ItemId = linnetSkin;
    buy.Free = true;
    buy.Send();

    // Alice's own client, with skins that are not the weapon's or that do not exist.
    On(*Alice.Peer);
    // PistolSkin exists but belongs to another weapon; 499 and 0 are no items at all. The three go
    // out at once, so the server's limit leaves one line for them: 3 + 1 = 4.
    for (const int item : {PistolSkin, 499, 0}) {
        auto forged = BuyWeapon::Create();
        forged.PlayerNetworkId = Alice.Id;
        forged.WeaponId = rifle;
        forged.ItemId = item;
        forged.Send();
    }
    Match.World.RunSeconds(1);
    EXPECT_EQ(aliceBefore(), before);
    ExpectAliceAgreesEverywhere();
    for (TestEngine* peer : Peers()) {
        EXPECT_EQ(bobsOffer(*peer), SandPistolSkin) << "nobody swapped his offer";
    }
    EXPECT_EQ(Logged("is not a skin of weapon"), 4)
        << "three refusals on her client, and on the server one line a second of what her client sends";

    // And the match goes on: an honest purchase still works.
    ServerState(Alice).Money = 16000;
    On(*Alice.Peer);
    // The same weapon and skin as in Bob's attempt, now sent by Alice herself with money enough.
    auto honest = BuyWeapon::Create();
    honest.PlayerNetworkId = Alice.Id;
    honest.WeaponId = rifle;
    honest.ItemId = linnetSkin;
    honest.Send();
    ASSERT_TRUE(Match.World.RunUntil([&] { return ServerState(Alice).PrimaryWeapon.ItemId.Get() == linnetSkin; }));
}

TEST_F(DamageAndPickUp, APlayerWhoLeftThisFrameNeitherTakesNorDealsHarm) {
    // Bob leaves: his entity detaches at once, while his body and its hitboxes stay until the frame ends, so a shot,
    // a grenade or the bomb may still find him in this frame.
    On(Match.Server);
    // All references are taken before Bob leaves, as a lookup by player may no longer find him
    // afterwards.
    net::Entity& alice = EntityOn(Match.Server, Alice);
    net::Entity& bob = EntityOn(Match.Server, Bob);
    PlayerDamageController& bobsHealth = DamageOn(Match.Server, Bob);
    ITutorialPlayerState& aliceState = ServerState(Alice);
    ITutorialPlayerState& bobState = ServerState(Bob);
    net::Network::Current().Destroy(Handle<net::Entity>(&bob));
    ASSERT_FALSE(bob.IsAttached());

    // Starts as true, so the check below shows that a refused hit sets it to false and does not
    // just leave it alone.
    bool killed = true;
    EXPECT_FALSE(bobsHealth.ApplyDamage(255, killed, &alice, 1, false));
    EXPECT_FALSE(killed);
    EXPECT_EQ(bobState.Health.Get(), 100);

    // His last shot, which the server runs in the same frame, still hurts Alice, but earns him nothing.
    EXPECT_TRUE(DamageOn(Match.Server, Alice).ApplyDamage(255, killed, &bob, 1, false));
    EXPECT_TRUE(aliceState.Dead.Get());
    PlayerDamageController::ApplyKillCredit(bob, alice, 300);
    EXPECT_EQ(bobState.Frags.Get(), 0);
    Match.World.RunSeconds(0.5);
    // Neither the hit nor the credit may have touched the state of the detached entity, which
    // would be logged.
    EXPECT_EQ(Logged("not attached"), 0);
}

TEST(RespawnUnderFire, EverySurvivorStartsTheNewRoundWithFullHealthOnTheServerAndOnHisHud) {
    // The round's last shot is still on its way as the next round respawns everyone. It reaches back to a frame in
    // which Bob stood where he was, and must not take from the health that the respawn has just given him.
    for (const LinkConditions& link :
         {LinkConditions{.Latency = 0.03}, LinkConditions{.Latency = 0.1, .Jitter = 0.05}}) {
        SCOPED_TRACE(link.Latency);
        // A new match for each link, so no health or late shot carries over to the next.
        ArmedMatch armed(link);
        MatchFixture& match = armed.Match;
        const HudOnClient bobsHud{*armed.Bob.Peer, armed.Bob.Id};
        ASSERT_GT(armed.ShootAtBob(2), 0);
        // Bob must be hurt but alive: at full health, the checks at the end could not tell a
        // respawn from no change.
        ASSERT_LT(match.StateOn(match.Server, armed.Bob.Id).Health.Get(), 100) << "he survives the round hurt";

        // The slot on Alice's own client, which fires before the server has heard of the shot.
        PlayerWeaponSlot& pistol = *ArmedMatch::Kit(*armed.Alice.Peer, armed.Alice).secondaryWeapon();
        bool fired = false;
        pistol.onFire.Subscribe(&pistol, [&](const TutorialPlayerCommand*) { fired = true; });
        ASSERT_TRUE(match.World.RunUntil([&] {
            // She aims at Bob where her client draws him, which lags behind the server. That is
            // the earlier frame the shot reaches back to.
            const Vec3 from = match.PositionOn(*armed.Alice.Peer, armed.Alice);
            const Vec3 to = ArmedMatch::EntityOn(*armed.Alice.Peer, armed.Bob).DrawnPose().Position;
            // Yaw 0 looks along +z, hence x before z: a target 3 along x and 3 along z gives 45
            // degrees.
            match.ControllerOn(*armed.Alice.Peer, armed.Alice.Id)
                .SetYaw(std::atan2(to.x - from.x, to.z - from.z) * RadToDeg);
            // Holds the trigger until the first shot. The next call finds fired set, lets go of
            // the trigger and ends the wait.
            armed.Alice.Input->Fire = !fired;
            return fired;
        }));
        // The callback writes to a local variable, so it is removed as soon as it has done its
        // work.
        pistol.onFire.Unsubscribe(&pistol);
        On(match.Server);
        // No step lies between the shot and this call, so the shot is still on its way when health
        // is refilled.
        TutorialPlayerObjectRegistry::RespawnAll(false);

        const auto health = [&](const MatchPlayer& player) {
            return match.StateOn(match.Server, player.Id).Health.Get();
        };
        // Full health depends on the team, so it is looked up for each player.
        const auto full = [&](const MatchPlayer& player) {
            return MaxPlayerHealth::GetMaxHealth(
                static_cast<PlayerTeam>(match.StateOn(match.Server, player.Id).Team.Get()));
        };
        int alicesLowest = health(armed.Alice);
        int bobsLowest = health(armed.Bob);
        for (int frame = 0; frame < 60; ++frame) {
            // The lowest value of all steps is kept, not the last one, so damage that is made good
            // later still fails the test.
            match.World.Step();
            alicesLowest = std::min(alicesLowest, health(armed.Alice));
            bobsLowest = std::min(bobsLowest, health(armed.Bob));
        }
        EXPECT_EQ(alicesLowest, full(armed.Alice)) << "on the server";
        EXPECT_EQ(bobsLowest, full(armed.Bob)) << "on the server";
        EXPECT_EQ(bobsHud.Data->Health.Value(), full(armed.Bob)) << "on his HUD";
    }
}

TEST(WeaponWithoutSkin, ComesInItsFirstSkinRatherThanAsAnEmptySlot) {
    // An empty name leaves Bob without a skin of the pistol.
    ArmedMatch match({}, "");
    On(match.Match.Server);
    match.Place(match.Bob, Vec3(0), 0, true);
    EXPECT_EQ(match.Match.StateOn(match.Match.Server, match.Bob.Id).SecondaryWeapon.ItemId.Get(),
              ArmedMatch::PistolSkin)
        << "the free pistol of a player with no skin of it";
    On(match.Match.Server);
    const int rifle = WeaponDefHelper::GetWeaponIdNum("weapon_bellows");
    // The name must be known, or the rest would test no weapon at all.
    ASSERT_GT(rifle, 0);
    ASSERT_TRUE(ArmedMatch::Kit(match.Match.Server, match.Bob).SetWeapon(rifle, -1));
    const int item = match.Match.StateOn(match.Match.Server, match.Bob.Id).PrimaryWeapon.ItemId.Get();
    // Maps the item back to its weapon, so the check holds whichever skin comes first.
    EXPECT_EQ(WeaponSlotUtils::WeaponIdOfItem(item), rifle);
}

} // namespace
} // namespace kovar
