/*
 * Runs a server and its clients in one process and checks what Alice carries, which weapon is in
 * use and where its model hangs. Purchases and button presses start on her client, and the tests
 * then compare her own copy of the state with the server's. The world has to run between an action
 * and its check, because the two sides learn of each other's changes over the link. Weapon index 0
 * is the primary slot and 1 the secondary.
 */
#include "engine/net/entity.h"
#include "foundation/toolkit/transform_replicator.h"
#include "match/gameplay/weapons/player_weapon_holder_switcher.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/net/global_events.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/armed_match.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

// These are item ids, which a purchase sends along with the weapon's own id.
constexpr int RifleSkin = 71;
constexpr int FlashSkin = 211;

class WeaponKit : public testing::Test, public ArmedMatch {
protected:
    void Buy(const char* weapon, int item) {
        // Makes Alice's engine the current one, so that the event is created and sent from her
        // client.
        On(*Alice.Peer);
        auto buy = BuyWeapon::Create();
        buy.PlayerNetworkId = Alice.Id;
        buy.WeaponId = WeaponDefHelper::GetWeaponIdNum(weapon);
        buy.ItemId = item;
        buy.Send();
    }
    ITutorialPlayerState& Mine() { return Match.StateOn(*Alice.Peer, Alice.Id); }
    ITutorialPlayerState& Servers() { return Match.StateOn(Match.Server, Alice.Id); }
    // The half second after the release lets the press reach the server and an equip run out
    // before the caller checks the result.
    void Hold(bool& button, double seconds) {
        button = true;
        Match.World.RunSeconds(seconds);
        button = false;
        Match.World.RunSeconds(0.5);
    }
};

TEST_F(WeaponKit, APurchaseTakesTheGunInHandAndAGrenadeOnlyFillsItsPlace) {
    Servers().Money = 16000;
    Buy("weapon_linnet", RifleSkin);
    // Stops at the first step in which her client shows the rifle, so the index below is tested at
    // that moment and not after things have settled.
    ASSERT_TRUE(Match.World.RunUntil([&] { return Mine().PrimaryWeapon.ItemId.Get() == RifleSkin; }));
    EXPECT_EQ(Mine().WeaponIndex.Get(), 0) << "at once on the buyer, while the pistol was still coming out";
    EXPECT_EQ(Mine().PrimaryWeapon.AmmoInClip.Get(), 25);
    Match.World.RunSeconds(0.5);
    EXPECT_EQ(Servers().PrimaryWeapon.ItemId.Get(), RifleSkin);
    EXPECT_EQ(Servers().Money.Get(), 16000 - WeaponDefHelper::GetWeaponDef("weapon_linnet")->PriceInBattle);
    ExpectAliceAgreesEverywhere();

    Buy("weapon_he_grenade", GrenadeSkin);
    Match.World.RunSeconds(0.5);
    Buy("weapon_flash_grenade", FlashSkin);
    Match.World.RunSeconds(0.5);
    // There is one place for a grenade: the flash replaces the explosive one, and the rifle stays
    // in hand.
    EXPECT_EQ(Servers().GrenadeId.Get(), WeaponDefHelper::GetWeaponIdNum("weapon_flash_grenade"));
    EXPECT_EQ(Servers().WeaponIndex.Get(), 0);
    ExpectAliceAgreesEverywhere();
}

TEST_F(WeaponKit, ASwitchWaitsForTheEquipAndAnEmptySlotIsNotTaken) {
    Hold(Alice.Input->SwitchWeapon, 0.2);
    EXPECT_EQ(Servers().WeaponIndex.Get(), 1) << "only the pistol: nothing to switch to";

    Servers().Money = 16000;
    Buy("weapon_linnet", RifleSkin);
    Match.World.RunSeconds(1);
    // Held for a third of a second: the first tick switches, the rest fall inside the pistol's equip.
    Hold(Alice.Input->SwitchWeapon, 0.3);
    EXPECT_EQ(Servers().WeaponIndex.Get(), 1);
    // The pistol's equip ended during the wait inside Hold, so a press of about one tick is
    // accepted and brings the rifle back.
    Hold(Alice.Input->SwitchWeapon, 0.03);
    EXPECT_EQ(Servers().WeaponIndex.Get(), 0);
    ExpectAliceAgreesEverywhere();
}

TEST_F(WeaponKit, ARespawnRefillsTheLivingAndReArmsTheDead) {
    Servers().Money = 16000;
    Buy("weapon_linnet", RifleSkin);
    Match.World.RunSeconds(1);
    // The purchase put the rifle in hand; this returns to the pistol, whose clip the shots must
    // drain for the refill to show.
    Hold(Alice.Input->SwitchWeapon, 0.03);
    const int clip = Servers().SecondaryWeapon.AmmoInClip.Get();
    EXPECT_EQ(ShootAtBob(2), 2);
    EXPECT_EQ(Servers().SecondaryWeapon.AmmoInClip.Get(), clip - 2);

    Place(Alice, {0, 0, 0}, 0, false);
    EXPECT_EQ(Servers().PrimaryWeapon.ItemId.Get(), RifleSkin) << "a survivor keeps his weapons";
    EXPECT_EQ(Servers().SecondaryWeapon.AmmoInClip.Get(), 13);
    ExpectAliceAgreesEverywhere();

    // The last argument resets the weapons: the rifle is lost and the pistol comes back. The money
    // below is still 16000 less the rifle's price, so neither respawn charged or refunded
    // anything.
    Place(Alice, {0, 0, 0}, 0, true);
    Match.World.RunSeconds(0.5);
    EXPECT_EQ(Servers().PrimaryWeapon.ItemId.Get(), -1);
    EXPECT_EQ(Servers().SecondaryWeapon.ItemId.Get(), PistolSkin) << "the default pistol, free";
    EXPECT_EQ(Servers().WeaponIndex.Get(), 1);
    EXPECT_EQ(Servers().Money.Get(), 16000 - WeaponDefHelper::GetWeaponDef("weapon_linnet")->PriceInBattle);
    ExpectAliceAgreesEverywhere();
}

TEST_F(WeaponKit, AModelIsInTheHandOnceItsSlotIsEquipped) {
    On(*Alice.Peer);
    SceneObject& root = EntityOn(*Alice.Peer, Alice).Object();
    SceneObject& holster = root.AddChild("Holster");
    SceneObject& hand = root.AddChild("Hand");
    // Builds a model that moves between the two holders. Its fields are filled in before the world
    // runs again, so its first update finds them set. The returned reference belongs to the scene
    // object.
    const auto model = [&](WeaponType type) -> PlayerWeaponHolderSwitcher& {
        SceneObject& object = root.AddChild("Model");
        auto& replicator = object.Add<TransformReplicator>();
        replicator.SetTarget(object);
        auto& switcher = object.Add<PlayerWeaponHolderSwitcher>();
        switcher._playerWeaponKit = Kit(*Alice.Peer, Alice);
        switcher._weaponType = type;
        switcher._replicator = replicator;
        switcher._holsterHolder = holster;
        switcher._armHolder = hand;
        return switcher;
    };
    const PlayerWeaponHolderSwitcher& rifle = model(WeaponType::Primary);
    const PlayerWeaponHolderSwitcher& pistol = model(WeaponType::Secondary);
    Match.World.RunSeconds(0.1);
    EXPECT_EQ(pistol.CurrentHolder().Get(), &hand);
    EXPECT_EQ(rifle.CurrentHolder().Get(), &holster);

    // A purchase resets the new slot's timing, so the rifle is in the hand at once.
    Servers().Money = 16000;
    Buy("weapon_linnet", RifleSkin);
    ASSERT_TRUE(Match.World.RunUntil([&] { return Mine().PrimaryWeapon.ItemId.Get() == RifleSkin; }));
    Match.World.RunSeconds(0.1);
    EXPECT_EQ(rifle.CurrentHolder().Get(), &hand);
    EXPECT_EQ(pistol.CurrentHolder().Get(), &holster);

    // A switch draws the pistol over its equip.
    Alice.Input->SwitchWeapon = true;
    // Being the active slot is not enough: until the equip is over, the pistol stays in the
    // holster, and since the rifle has already left the hand, the hand is empty.
    Match.World.RunSeconds(0.1);
    Alice.Input->SwitchWeapon = false;
    EXPECT_EQ(pistol.CurrentHolder().Get(), &holster) << "still coming out";
    EXPECT_EQ(rifle.CurrentHolder().Get(), &holster);
    Match.World.RunSeconds(0.5);
    EXPECT_EQ(pistol.CurrentHolder().Get(), &hand);
}

} // namespace
} // namespace kovar
