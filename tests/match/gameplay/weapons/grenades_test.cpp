/*
 * Sets off grenades on the server and checks what they do to health, sight and score, and what
 * each peer shows. A grenade is armed by writing its state: its kind, the frame in which it goes
 * off, and its thrower. The tests then run the match past that frame and read health on the
 * server, but blindness and effects mostly on the clients.
 */
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/gameplay/weapons/player_flashbang_controller.h"
#include "match/gameplay/weapons/player_grenade_kit.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/net/match_states.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "support/armed_match.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

// Each test is its own match, so no blast or blindness is left over from another.
class Grenades : public testing::Test, public ArmedMatch {
protected:
    /// A grenade of Alice's that lies at `where` and goes off in a tenth of a second.
    net::NetworkId Drop(net::TemplateId kind, const char* weapon, Vec3 where) {
        On(Match.Server);
        net::Network& network = net::Network::Current();
        // Made on the server; the clients get it from the network. The id is returned, not the
        // entity, because the tests look for it after it may be gone.
        net::Entity& grenade = network.Instantiate(kind, where);
        auto& state = grenade.State<IGrenadeState>();
        state.GrenadeId = WeaponDefHelper::GetWeaponIdNum(weapon);
        // The server runs 30 frames a second, so 3 frames are 0.1 s.
        state.DetonateFrame = network.ServerFrame() + 3;
        state.ThrownBy = Handle<net::Entity>(&EntityOn(Match.Server, Alice));
        return grenade.Id();
    }
    void Wall(Vec3 at) {
        // A wall is a plain scene object that the network does not carry, so it is built on every
        // peer.
        for (TestEngine* peer : Peers()) {
            On(*peer);
            Instantiate([at](SceneObject& wall) {
                wall.SetLocalPosition(at);
                wall.Add<BoxCollider>(Vec3(8, 4, 0.3f));
            });
        }
    }
    ITutorialPlayerState& ServerState(const MatchPlayer& player) { return Match.StateOn(Match.Server, player.Id); }
    // Blindness is kept by each peer, so which peer is asked matters.
    PlayerFlashbangController& FlashOn(Engine& peer, const MatchPlayer& player) {
        return *EntityOn(peer, player).GetComponent<PlayerFlashbangController>();
    }
};

TEST_F(Grenades, ABlastHurtsEachPlayerOnceByDistanceThroughWallsAndCreditsTheThrower) {
    // Bob 2.5 m away behind a wall, Alice at the centre with little health left.
    const Vec3 centre = Match.PositionOn(Match.Server, Alice);
    Place(Bob, centre + Vec3(0, 0, 2.5f), 180, false);
    Wall(centre + Vec3(0, 2, 1.2f));
    ServerState(Alice).Health = 50;
    // 0.6 of 90 is 54, just enough to kill him. If the wall held back any of it, he would live.
    ServerState(Bob).Health = 54;
    int bobsHits = 0;
    On(Match.Server);
    PlayerDamageController& bob = *PlayerAccessPoint::Of(EntityOn(Match.Server, Bob))->PlayerDamageController;
    // Counts hits, not damage: one blast must not strike the same player twice.
    bob.onDamageSpotted.Subscribe(&bob, [&](int) { ++bobsHits; });

    const net::NetworkId grenade = Drop(NetTemplates::Grenade, "weapon_he_grenade", centre + Vec3(0, 0.1f, 0));
    Match.World.RunSeconds(1);
    // 90 damage, full at the centre and a fifth at the 5 m edge: at 2.5 m, 0.6 of it.
    EXPECT_EQ(bobsHits, 1);
    EXPECT_TRUE(ServerState(Bob).Dead.Get()) << ServerState(Bob).Health.Get();
    // She had 50 left and stands at the centre, so her own grenade kills her. It counts as a death
    // but earns no frag.
    EXPECT_TRUE(ServerState(Alice).Dead.Get());
    EXPECT_EQ(ServerState(Alice).Deaths.Get(), 1);
    EXPECT_EQ(ServerState(Alice).Frags.Get(), 1) << "a frag for Bob, none for herself";
    On(*Bob.Peer);
    EXPECT_EQ(ShotEffects::Playing(ShotEffects::Explosion), 1) << "the blast shows";

    for (TestEngine* peer : Peers()) {
        EXPECT_TRUE(On(*peer).FindEntity(grenade)) << "it lingers while the explosion shows";
    }
    // Long enough for the explosion to end, after which the server removes the grenade everywhere.
    Match.World.RunSeconds(5);
    for (TestEngine* peer : Peers()) {
        EXPECT_FALSE(On(*peer).FindEntity(grenade));
    }
}

TEST_F(Grenades, AFlashBlindsByFacingAndSightAndWearsOff) {
    // Bob faces Alice, 3 m away; the flash goes off between them.
    const Vec3 centre = Match.PositionOn(Match.Server, Alice) + Vec3(0, 1.5f, 1.5f);
    Place(Bob, Match.PositionOn(Match.Server, Alice) + Vec3(0, 0, 3), 180, false);
    Drop(NetTemplates::FlashGrenade, "weapon_flash_grenade", centre);
    Match.World.RunSeconds(0.3);
    On(*Bob.Peer);
    EXPECT_EQ(ShotEffects::Playing(ShotEffects::FlashBurst), 1) << "the flash shows";
    EXPECT_TRUE(FlashOn(*Bob.Peer, Bob).IsBlinded());
    EXPECT_TRUE(FlashOn(*Alice.Peer, Alice).IsBlinded()) << "she faces it too";
    Match.World.RunSeconds(3);
    EXPECT_FALSE(FlashOn(*Bob.Peer, Bob).IsBlinded());
    EXPECT_EQ(FlashOn(*Bob.Peer, Bob).BlindEffect(), 0);

    // Behind a wall only a tenth of it comes through.
    Wall(centre + Vec3(0, 0, 0.6f));
    Drop(NetTemplates::FlashGrenade, "weapon_flash_grenade", centre);
    Match.World.RunSeconds(0.3);
    // The wall stands between the flash and Bob, and Alice is on the open side. The same flash
    // still blinds her.
    EXPECT_FALSE(FlashOn(*Bob.Peer, Bob).IsBlinded());
    EXPECT_TRUE(FlashOn(*Alice.Peer, Alice).IsBlinded());

    // Nobody starts a match blind, though the clock starts at 0; a respawn ends an episode.
    Place(Alice, Match.PositionOn(Match.Server, Alice), 0, false);
    // This soon after the flash she would still be blind, so it is the respawn that cleared her
    // sight.
    EXPECT_FALSE(FlashOn(*Alice.Peer, Alice).IsBlinded());
}

TEST_F(Grenades, ATossArmsTheFuseTwoPointTwoSecondsAheadAndAPowerSetsTheEpisode) {
    On(Match.Server);
    net::Entity& alice = EntityOn(Match.Server, Alice);
    ServerState(Alice).GrenadeId = WeaponDefHelper::GetWeaponIdNum("weapon_flash_grenade");
    // Read in the same frame as the toss, so the fuse can be checked exactly.
    const int frame = net::Network::Current().ServerFrame();
    alice.GetComponent<PlayerGrenadeKit>()->TossGrenade();
    Handle<net::Entity> thrown;
    // The toss hands back no entity, so the thrown one is found by its template.
    for (const Handle<net::Entity>& entity : net::Network::Current().Entities()) {
        if (entity->GetTemplateId() == NetTemplates::FlashGrenade) {
            thrown = entity;
        }
    }
    ASSERT_TRUE(thrown);
    // 2.2 s at 30 frames a second are 66 frames.
    EXPECT_EQ(thrown->State<IGrenadeState>().DetonateFrame.Get(), frame + 66);
    EXPECT_EQ(thrown->State<IGrenadeState>().ThrownBy.Get().Get(), &alice);

    // Half power enters the curve half way: half as long, and weaker from the start.
    Match.World.RunSeconds(3);
    On(Match.Server);
    // Applied on the server, then read on Bob's client, so the effect has to travel.
    FlashOn(Match.Server, Bob).ApplyEffect(0.5f);
    Match.World.RunSeconds(0.2);
    PlayerFlashbangController& bobs = FlashOn(*Bob.Peer, Bob);
    // The full curve falls from 1 to 0 in 3 s. Half power starts at 0.5 and has lost 0.2 / 3,
    // about 0.07, which leaves 0.43. The tolerance covers the time on the way.
    EXPECT_NEAR(bobs.BlindEffect(), 0.5f - 0.2f / 3, 0.05f);
    Match.World.RunSeconds(1.4);
    // 1.6 s have passed, and half of the 3 s curve ends after 1.5 s.
    EXPECT_EQ(bobs.BlindEffect(), 0);
}

} // namespace
} // namespace kovar
