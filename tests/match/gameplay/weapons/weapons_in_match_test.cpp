#include "engine/net/entity.h"
#include "engine/physics/collider.h"
#include "foundation/injection/container.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/round/round_mode.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"
#include "support/log_watch.h"
#include "support/match_fixture.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

constexpr int PistolSkin = 1;
constexpr int GrenadeSkin = 201;

/// Two clients on the range, Alice attacking and Bob defending, each with the default pistol and facing each other
/// six metres apart.
class WeaponsInMatch : public testing::TestWithParam<LinkConditions> {
protected:
    WeaponsInMatch() : Match(GetParam()), Alice(Match.JoinClient(0)), Bob(Match.JoinClient(1)) {
        Match.SetRoundMode(RoundMode::Battle);
        for (MatchPlayer* player : {&Alice, &Bob}) {
            On(*player->Peer);
            const auto items = ContainerHolder::Container().Resolve<DefDict<ItemDef>>();
            Kit(*player->Peer, *player)
                .SetWeaponItemsPreset({items->Find("weapon_p250_standard"), items->Find("weapon_he_grenade_standard")});
            // They pull the trigger themselves.
            auto manual = SetPlayerShootingMode::Create(
                Match_EntityOn(*player->Peer, *player).Object().GetComponent<net::Entity>());
            manual.AutoShooting = false;
            manual.Send();
        }
        Place(Alice, {0, 0, 0}, 0, true);
        Place(Bob, {0, 0, 6}, 180, true);
        const bool armed = Match.World.RunUntil([&] {
            for (MatchPlayer* player : {&Alice, &Bob}) {
                for (TestEngine* peer : {&Match.Server, &*Alice.Peer, &*Bob.Peer}) {
                    if (Match.StateOn(*peer, player->Id).SecondaryWeapon.ItemId.Get() != PistolSkin) {
                        return false;
                    }
                }
            }
            return true;
        });
        if (!armed) {
            throw std::runtime_error("The players got no pistols");
        }
        Match.World.RunSeconds(0.5); // the equip
    }

    static PlayerWeaponKit& Kit(Engine& peer, const MatchPlayer& player) {
        return *PlayerAccessPoint::Of(Match_EntityOn(peer, player))->PlayerWeaponKit;
    }
    static net::Entity& Match_EntityOn(Engine& peer, const MatchPlayer& player) {
        return MatchFixture::EntityOn(peer, player.Id);
    }

    /// Moves a player on every peer, as a respawn does.
    void Place(const MatchPlayer& player, Vec3 position, float yaw, bool resetWeapons) {
        On(Match.Server);
        auto respawn = RespawnSignal::Create();
        respawn.PlayerId = player.Id;
        respawn.RespawnPosition = position;
        respawn.RespawnRotation = yaw;
        respawn.ResetWeapons = resetWeapons;
        respawn.Team = Match.StateOn(Match.Server, player.Id).Team.Get();
        respawn.Send();
        Match.ControllerOn(*player.Peer, player.Id).SetYaw(yaw);
        Match.World.RunSeconds(0.5);
    }

    /// Alice aims at Bob as her screen shows him, for as long as it takes to fire `shots` shots, and lets go. Gives
    /// how many hits the server applied to him.
    int ShootAtBob(int shots) {
        PlayerDamageController& bob = *PlayerAccessPoint::Of(Match_EntityOn(Match.Server, Bob))->PlayerDamageController;
        int hits = 0;
        bob.onDamageSpotted.Subscribe(&bob, [&](int) { ++hits; });
        PlayerWeaponSlot& pistol = *Kit(*Alice.Peer, Alice).secondaryWeapon();
        int fired = 0;
        pistol.onFire.Subscribe(&pistol, [&](const TutorialPlayerCommand*) { ++fired; });
        const bool done = Match.World.RunUntil([&] {
            const Vec3 from = Match.PositionOn(*Alice.Peer, Alice);
            const Vec3 to = Match_EntityOn(*Alice.Peer, Bob).DrawnPose().Position;
            Match.ControllerOn(*Alice.Peer, Alice.Id).SetYaw(std::atan2(to.x - from.x, to.z - from.z) * RadToDeg);
            Alice.Input->Fire = fired < shots;
            return fired >= shots;
        });
        pistol.onFire.Unsubscribe(&pistol);
        Alice.Input->Fire = false;
        EXPECT_TRUE(done);
        Match.World.RunSeconds(0.5);
        On(Match.Server);
        bob.onDamageSpotted.Unsubscribe(&bob);
        return hits;
    }

    /// What Alice's weapons are on each peer: her own client predicts them, the others have the server's.
    void ExpectAliceAgreesEverywhere() {
        const ITutorialPlayerState& server = Match.StateOn(Match.Server, Alice.Id);
        for (TestEngine* peer : {&*Alice.Peer, &*Bob.Peer}) {
            const ITutorialPlayerState& seen = Match.StateOn(*peer, Alice.Id);
            EXPECT_EQ(seen.WeaponIndex.Get(), server.WeaponIndex.Get());
            EXPECT_EQ(seen.SecondaryWeapon.ItemId.Get(), server.SecondaryWeapon.ItemId.Get());
            EXPECT_EQ(seen.SecondaryWeapon.AmmoInClip.Get(), server.SecondaryWeapon.AmmoInClip.Get());
            EXPECT_EQ(seen.PrimaryWeapon.ItemId.Get(), server.PrimaryWeapon.ItemId.Get());
            EXPECT_EQ(seen.GrenadeId.Get(), server.GrenadeId.Get());
        }
    }

    MatchFixture Match;
    MatchPlayer& Alice;
    MatchPlayer& Bob;
};

TEST_P(WeaponsInMatch, AShotAtAStrafingEnemyAsShownHitsAndAWallStopsIt) {
    // Bob strafes to and fro.
    Bob.Input->Horizontal = 1;
    Match.World.RunSeconds(0.3);
    const float start = Match.PositionOn(Match.Server, Bob).x;
    EXPECT_EQ(ShootAtBob(3), 3) << "every shot hits";
    EXPECT_GT(std::abs(Match.PositionOn(Match.Server, Bob).x - start), 2) << "he was on the move";
    const int hurt = Match.StateOn(Match.Server, Bob.Id).Health.Get();
    EXPECT_LE(hurt, 100 - 3 * 22);
    Bob.Input->Horizontal = -1;

    // A wall between them, on every peer.
    for (TestEngine* peer : {&Match.Server, &*Alice.Peer, &*Bob.Peer}) {
        On(*peer);
        Instantiate([](SceneObject& wall) {
            wall.SetLocalPosition({0, 1.5f, 3});
            wall.Add<BoxCollider>(Vec3(8, 3, 0.3f));
        });
    }
    EXPECT_EQ(ShootAtBob(2), 0);
    EXPECT_EQ(Match.StateOn(Match.Server, Bob.Id).Health.Get(), hurt);
    ExpectAliceAgreesEverywhere();
}

TEST_P(WeaponsInMatch, GrenadeAndClipAgreeOnBothSides) {
    On(*Alice.Peer);
    auto buy = BuyWeapon::Create();
    buy.PlayerNetworkId = Alice.Id;
    buy.WeaponId = WeaponDefHelper::GetWeaponIdNum("weapon_he_grenade");
    buy.ItemId = GrenadeSkin;
    buy.Send();
    ASSERT_TRUE(Match.World.RunUntil([&] { return Match.StateOn(Match.Server, Alice.Id).GrenadeId.Get() != 0; }));
    Match.World.RunSeconds(0.5);
    ExpectAliceAgreesEverywhere();

    Alice.Input->ThrowGrenade = true;
    ASSERT_TRUE(Match.World.RunUntil([&] { return Match.StateOn(Match.Server, Alice.Id).GrenadeId.Get() == 0; }));
    Alice.Input->ThrowGrenade = false;
    Match.World.RunSeconds(0.5);
    ExpectAliceAgreesEverywhere();

    EXPECT_EQ(ShootAtBob(4), 4);
    Alice.Input->Reload = true;
    Match.World.RunSeconds(0.3);
    Alice.Input->Reload = false;
    Match.World.RunSeconds(2.5);
    EXPECT_EQ(Match.StateOn(Match.Server, Alice.Id).SecondaryWeapon.AmmoInClip.Get(), 13);
    ExpectAliceAgreesEverywhere();
}

INSTANTIATE_TEST_SUITE_P(Links, WeaponsInMatch,
                         testing::Values(LinkConditions{}, LinkConditions{.Latency = 0.1, .Loss = 0.1f}));

} // namespace
} // namespace kovar
