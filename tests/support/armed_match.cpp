/*
 * Sets up a battle between two armed clients and gives tests the means to place them, shoot and
 * compare. The constructor equips both players from their own clients, respawns them through the
 * server and waits until the pistols are known on the server and both clients. Several engines
 * share the process, so code that uses the current one first selects it with On. Hits are counted
 * on the server, while shots are counted on Alice's client.
 */
#include "support/armed_match.h"

#include "engine/net/entity.h"
#include "foundation/injection/container.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/round/round_mode.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kovar {

// Match must be declared before Alice and Bob, which refer to players it creates. Throws
// std::runtime_error if the pistols do not arrive in time.
ArmedMatch::ArmedMatch(LinkConditions conditions, const std::string& bobsPistol)
    : Match(conditions), Alice(Match.JoinClient(0)), Bob(Match.JoinClient(1)) {
    Match.SetRoundMode(RoundMode::Battle);
    for (MatchPlayer* player : {&Alice, &Bob}) {
        // The container is looked up without naming an engine, so the player's own client has to
        // be current before the items are resolved.
        On(*player->Peer);
        const auto items = ContainerHolder::Container().Resolve<DefDict<ItemDef>>();
        const std::string pistol = player == &Bob ? bobsPistol : "weapon_p250_standard";
        Kit(*player->Peer, *player)
            .SetWeaponItemsPreset({items->Find(pistol), items->Find("weapon_he_grenade_standard")});
        // They pull the trigger themselves.
        auto manual =
            SetPlayerShootingMode::Create(EntityOn(*player->Peer, *player).Object().GetComponent<net::Entity>());
        manual.AutoShooting = false;
        manual.Send();
    }
    // Yaw 0 looks along +z and 180 back along it, so from z = 0 and z = 6 the two face each other.
    Place(Alice, {0, 0, 0}, 0, true);
    Place(Bob, {0, 0, 6}, 180, true);
    const bool armed = Match.World.RunUntil([&] {
        for (MatchPlayer* player : {&Alice, &Bob}) {
            for (TestEngine* peer : Peers()) {
                // Item numbers start at 1 here; anything lower means this peer has not yet heard
                // of the pistol.
                if (Match.StateOn(*peer, player->Id).SecondaryWeapon.ItemId.Get() < 1) {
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

PlayerWeaponKit& ArmedMatch::Kit(Engine& peer, const MatchPlayer& player) {
    return *PlayerAccessPoint::Of(EntityOn(peer, player))->PlayerWeaponKit;
}

void ArmedMatch::Place(const MatchPlayer& player, Vec3 position, float yaw, bool resetWeapons) {
    On(Match.Server);
    auto respawn = RespawnSignal::Create();
    respawn.PlayerId = player.Id;
    respawn.RespawnPosition = position;
    respawn.RespawnRotation = yaw;
    respawn.ResetWeapons = resetWeapons;
    // Sends the team the server already has, so that moving a player does not change sides.
    respawn.Team = Match.StateOn(Match.Server, player.Id).Team.Get();
    respawn.Send();
    Match.ControllerOn(*player.Peer, player.Id).SetYaw(yaw);
    Match.World.RunSeconds(0.5);
}

int ArmedMatch::ShootAtBob(int shots) {
    PlayerDamageController& bob = *PlayerAccessPoint::Of(EntityOn(Match.Server, Bob))->PlayerDamageController;
    int hits = 0;
    // `hits` and `fired` are locals captured by reference, so both subscriptions must be gone
    // before this returns.
    bob.onDamageSpotted.Subscribe(&bob, [&](int) { ++hits; });
    PlayerWeaponSlot& pistol = *Kit(*Alice.Peer, Alice).secondaryWeapon();
    int fired = 0;
    pistol.onFire.Subscribe(&pistol, [&](const TutorialPlayerCommand*) { ++fired; });
    const bool done = Match.World.RunUntil([&] {
        const Vec3 from = Match.PositionOn(*Alice.Peer, Alice);
        const Vec3 to = EntityOn(*Alice.Peer, Bob).DrawnPose().Position;
        // The angle is measured from +z towards +x: a target 6 m ahead on z gives 0, one 6 m away
        // on x gives 90. It is worked out anew on each poll, because Bob's drawn position can
        // move.
        Match.ControllerOn(*Alice.Peer, Alice.Id).SetYaw(std::atan2(to.x - from.x, to.z - from.z) * RadToDeg);
        Alice.Input->Fire = fired < shots;
        return fired >= shots;
    });
    pistol.onFire.Unsubscribe(&pistol);
    Alice.Input->Fire = false;
    EXPECT_TRUE(done);
    // Bob's subscription outlives the pistol's by this half second, so the last shots still count
    // once the server has dealt with them.
    Match.World.RunSeconds(0.5);
    On(Match.Server);
    bob.onDamageSpotted.Unsubscribe(&bob);
    return hits;
}

void ArmedMatch::ExpectAliceAgreesEverywhere() {
    const ITutorialPlayerState& server = Match.StateOn(Match.Server, Alice.Id);
    // The server's state is the reference, read at the same moment, so call this only after
    // changes have had time to reach both clients.
    for (TestEngine* peer : {Alice.Peer, Bob.Peer}) {
        const ITutorialPlayerState& seen = Match.StateOn(*peer, Alice.Id);
        EXPECT_EQ(seen.WeaponIndex.Get(), server.WeaponIndex.Get());
        EXPECT_EQ(seen.SecondaryWeapon.ItemId.Get(), server.SecondaryWeapon.ItemId.Get());
        EXPECT_EQ(seen.SecondaryWeapon.AmmoInClip.Get(), server.SecondaryWeapon.AmmoInClip.Get());
        EXPECT_EQ(seen.PrimaryWeapon.ItemId.Get(), server.PrimaryWeapon.ItemId.Get());
        EXPECT_EQ(seen.GrenadeId.Get(), server.GrenadeId.Get());
    }
}

} // namespace kovar
