/*
 * Checks the memory of purchases behind the offer to buy them again. A purchase first counts as
 * recent, the end of the round turns it into the remembered one, and a further round without
 * purchases drops it. What is offered also depends on the player's state at that moment: weapons
 * he still holds cost nothing.
 */
#include "match/gameplay/weapons/weapon_purchase_save.h"
#include "match/net/player_state.h"
#include "support/test_engine.h"
#include "support/test_weapons.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

class PurchaseMemory : public testing::Test {
protected:
    PurchaseMemory() { Armoury.Register(); }

    const WeaponDef& Rifle() { return Armoury.Weapon(TestWeapons::Rifle); }
    const WeaponDef& Grenade() { return Armoury.Weapon(TestWeapons::HeGrenade); }
    void Hold(int weapon) {
        // A grenade is kept as a weapon id and is 0 when absent, a gun as an item id and -1 when
        // absent; Die uses the same two marks.
        if (weapon == TestWeapons::HeGrenade) {
            State.GrenadeId = weapon;
        } else {
            State.PrimaryWeapon.ItemId = TestWeapons::SkinOf(weapon);
        }
    }
    void Die() {
        State.PrimaryWeapon.ItemId = -1;
        State.GrenadeId = 0;
    }

    TestEngine Engine;
    TestWeapons Armoury;
    ITutorialPlayerState State;
    // Built from State, so it must be declared after it.
    WeaponPurchaseSave Save{State};
};

TEST_F(PurchaseMemory, ASurvivorIsOfferedNothingAndTheDeadTheirLastPurchaseOnce) {
    Save.Save(Rifle());
    Save.Save(Grenade());
    Hold(TestWeapons::Rifle);
    Hold(TestWeapons::HeGrenade);
    EXPECT_TRUE(Save.Recent());
    EXPECT_FALSE(Save.Exists());

    Save.OnRoundEnds(); // survived with both
    EXPECT_TRUE(Save.Exists());
    EXPECT_EQ(Save.RelevantCost(), 0);

    Die();
    // The same memory that cost 0 a moment ago now costs both prices, as neither weapon is held
    // any more.
    EXPECT_EQ(Save.RelevantCost(), Rifle().PriceInBattle + Grenade().PriceInBattle);
    EXPECT_EQ(Save.RelevantWeapons(), (std::vector<const WeaponDef*>{&Rifle(), &Grenade()}));

    Save.OnRoundEnds(); // a round without purchases forgets
    EXPECT_FALSE(Save.Exists());
    EXPECT_EQ(Save.RelevantCost(), 0);
}

TEST_F(PurchaseMemory, TheLaterPurchaseOfATypeWinsAndClearForgetsAll) {
    WeaponDef otherRifle = Rifle();
    otherRifle.IdNumber = 9;
    otherRifle.PriceInBattle = 4700;
    Save.Save(Rifle());
    Save.Save(otherRifle);
    // The definition is kept by address, so it has to outlive the memory's use of it. The cost is
    // 4700 alone, not the sum of both rifles.
    EXPECT_EQ(Save.Primary(), &otherRifle);
    EXPECT_EQ(Save.TotalCost(), 4700);
    Save.OnRoundEnds();
    Save.Save(Grenade());
    EXPECT_TRUE(Save.Recent()) << "buying in this phase hides the rebuy";
    Save.Clear();
    EXPECT_FALSE(Save.Exists());
    EXPECT_FALSE(Save.Recent());
    EXPECT_TRUE(Save.Weapons().empty());
}

} // namespace
} // namespace kovar
