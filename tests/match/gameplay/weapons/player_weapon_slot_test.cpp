/*
 * Checks the timing of a weapon slot, frame by frame, at 30 server frames a second: cadence,
 * first-shot delay, bursts, reload and equip. The tests pass frame numbers in by hand, so no clock
 * runs, and the slot works on a player state that the tests also write to directly. A window
 * counts its first and its last frame, which is why a shot comes one frame after the delay, pause,
 * reload or equip that held it back. The last two tests cover the frame arithmetic and the lookup
 * from item to weapon that the slot tests build on.
 */
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/player_state.h"
#include "support/test_engine.h"
#include "support/test_weapons.h"

#include <gtest/gtest.h>

#include <climits>

namespace kovar {
namespace {

/// A slot outside any entity, which counts as the owner's, bound to a state of its own.
class SlotRig : public testing::Test {
protected:
    // The change must come before Register, and the slot is bound before the item id is set: it
    // reads the state through the pointer, so later writes to State reach it without another
    // InitData.
    void Arm(int weapon, std::function<void(WeaponDef&)> change = {}) {
        if (change) {
            change(Armoury.Weapon(weapon));
        }
        Armoury.Register();
        Slot = &Spawn<PlayerWeaponSlot>();
        Slot->InitData(&State.PrimaryWeapon);
        State.PrimaryWeapon.ItemId = TestWeapons::SkinOf(weapon);
        Slot->SetAmmo(Armoury.Weapon(weapon).ClipCapacity);
    }

    /// Holds the trigger over the frames first..last, checking for the end of a reload in each, and gives the frames
    /// that fired.
    std::vector<int> Hold(int first, int last, bool ignoreBurst) {
        std::vector<int> fired;
        for (int frame = first; frame <= last; ++frame) {
            // The end of the reload is checked before the trigger, so the frame that refills the
            // clip can also fire.
            Slot->CheckEndReload(frame);
            if (Slot->TryFireWeapon(frame, nullptr, ignoreBurst)) {
                fired.push_back(frame);
            }
        }
        return fired;
    }

    TestEngine Engine;
    TestWeapons Armoury;
    ITutorialPlayerState State;
    PlayerWeaponSlot* Slot = nullptr;
};

TEST_F(SlotRig, CadenceDelayAndBurstsCountInServerFrames) {
    struct Case {
        const char* Name;
        int BulletsPerMinute;
        float FirstShootDelay;
        int ShotsPerBurst;
        bool AutoShooting;
        std::vector<int> Fired;
    };
    // The trigger is pulled at frame 100. 600 a minute is a shot every 3 frames; with no delay the
    // window is frame 100 itself, so the first shot is at 101, and a delay of 3 frames moves it to
    // 104. In bursts, the shot at 107 is followed by 3 frames of cadence and 6 of pause, up to
    // 116, so the next is at 117. A burst length of 0 blocks fire unless bursts are ignored.
    const Case cases[] = {
        {"600 a minute", 600, 0, 3, false, {101, 104, 107, 110, 113, 116, 119, 122, 125, 128}},
        {"first-shot delay of 3 frames", 600, 0.1f, 3, false, {104, 107, 110, 113, 116, 119, 122, 125, 128}},
        {"bursts of 3 with a 6-frame pause", 600, 0, 3, true, {101, 104, 107, 117, 120, 123}},
        {"bursts of none", 600, 0, 0, true, {}},
        {"720 a minute rounds 2.5 frames to 2",
         720,
         0,
         3,
         false,
         {101, 103, 105, 107, 109, 111, 113, 115, 117, 119, 121, 123, 125, 127, 129}},
    };
    for (const Case& test : cases) {
        TestEngine engine;
        TestWeapons armoury;
        WeaponDef& rifle = armoury.Weapon(TestWeapons::Rifle);
        rifle.BulletsPerMinute = test.BulletsPerMinute;
        rifle.FirstShootDelay = test.FirstShootDelay;
        rifle.ShotsPerBurst = test.ShotsPerBurst;
        // The longest case fires 15 rounds, so a clip of 100 never runs out and no reload disturbs
        // the cadence.
        rifle.ClipCapacity = 100;
        armoury.Register();
        ITutorialPlayerState state;
        auto& slot = Spawn<PlayerWeaponSlot>();
        slot.InitData(&state.PrimaryWeapon);
        state.PrimaryWeapon.ItemId = TestWeapons::SkinOf(TestWeapons::Rifle);
        slot.SetAmmo(100);

        std::vector<int> fired;
        for (int frame = 100; frame <= 129; ++frame) {
            if (slot.TryFireWeapon(frame, nullptr, !test.AutoShooting)) {
                fired.push_back(frame);
            }
        }
        EXPECT_EQ(fired, test.Fired) << test.Name;
        EXPECT_EQ(state.PrimaryWeapon.AmmoInClip, 100 - static_cast<int>(test.Fired.size())) << test.Name;
    }
}

TEST_F(SlotRig, APauseBetweenBurstsOutlastsTheRelease) {
    Arm(TestWeapons::Rifle);
    EXPECT_EQ(Hold(100, 110, false), (std::vector<int>{101, 104, 107}));
    EXPECT_EQ(Slot->BurstPauseEndTimestamp, 116);
    // If the release also cleared the pause, the pull at 111 would fire at 112.
    Slot->StopFire();
    // The new pull waits for its own delay and for the pause.
    EXPECT_EQ(Hold(111, 118, false), (std::vector<int>{117}));
}

TEST_F(SlotRig, TheLastRoundStartsAReloadThatRefillsTheClipAfterItsWindow) {
    Arm(TestWeapons::Rifle, [](WeaponDef& rifle) { rifle.ClipCapacity = 2; });
    int reloads = 0;
    Slot->onReloadStart.Subscribe(Slot, [&] { ++reloads; });

    // 1 s of reload is 30 frames: the clip empties at 104, is refilled at 135, and the next shot is at 135.
    EXPECT_EQ(Hold(100, 136, true), (std::vector<int>{101, 104, 135}));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(State.PrimaryWeapon.AmmoInClip, 1);

    // A reload of a full clip, or a second one while the first is pending, is refused.
    Slot->FillAmmo();
    EXPECT_FALSE(Slot->TryReload(140));
    // The reload needs room in the clip. Started at 140, it blocks fire up to and including 170,
    // and the refusal at 141 neither restarts it nor raises the event again.
    State.PrimaryWeapon.AmmoInClip = 1;
    EXPECT_TRUE(Slot->TryReload(140));
    EXPECT_FALSE(Slot->TryReload(141));
    Slot->StopFire();
    EXPECT_EQ(Hold(141, 171, true), (std::vector<int>{171})) << "refused throughout the window, clip refilled after";
    EXPECT_EQ(reloads, 2);
}

TEST_F(SlotRig, AReloadOfAFullClipStaysPendingUntilAShotMakesRoom) {
    Arm(TestWeapons::Rifle);
    State.PrimaryWeapon.AmmoInClip = 10;
    ASSERT_TRUE(Slot->TryReload(100));
    Slot->FillAmmo(); // as at a respawn without a reset of the weapons
    // The window ended at 130, but a full clip leaves the reload pending instead of clearing it.
    // It doesn't block the shot at 202, and that shot, taking the clip from 30 to 29, lets the
    // next check complete it.
    Slot->CheckEndReload(200);
    EXPECT_EQ(Slot->ReloadingStartFrame, 100);
    EXPECT_EQ(Hold(201, 202, true), (std::vector<int>{202}));
    EXPECT_EQ(State.PrimaryWeapon.AmmoInClip, 29);
    Slot->CheckEndReload(203);
    EXPECT_EQ(State.PrimaryWeapon.AmmoInClip, 30);
    EXPECT_EQ(Slot->ReloadingStartFrame, ServerFrames::Never);

    // A start at frame 0 or before is never pending.
    State.PrimaryWeapon.AmmoInClip = 10;
    Slot->ReloadingStartFrame = 0;
    Slot->CheckEndReload(300);
    EXPECT_EQ(State.PrimaryWeapon.AmmoInClip, 10);
    EXPECT_TRUE(Slot->TryReload(300));
}

TEST_F(SlotRig, EquippingBlocksFiringAndIsNotRestarted) {
    Arm(TestWeapons::Rifle); // 0.5 s: 15 frames
    int equips = 0;
    Slot->onEquipStart.Subscribe(Slot, [&] { ++equips; });
    Slot->TryEquip(100);
    // Frame 110 is inside the window of 100 to 115, so this call must neither move the start nor
    // raise the event.
    Slot->TryEquip(110);
    EXPECT_EQ(Slot->EquippingStartFrame, 100);
    EXPECT_EQ(equips, 1);
    EXPECT_EQ(Hold(100, 117, true), (std::vector<int>{116})) << "the delay began at 100 and ended with the equip";
    Slot->StopEquip(117);
    EXPECT_EQ(Slot->EquippingStartFrame, 100) << "a finished equip is left alone";
    Slot->TryEquip(200);
    // Unlike the call at 117, this one falls inside the window of 200 to 215, so the equip is
    // cancelled and its start goes back to Never.
    Slot->StopEquip(205);
    EXPECT_EQ(Slot->EquippingStartFrame, ServerFrames::Never);
}

TEST_F(SlotRig, AnEmptyOrUnboundSlotNeverActs) {
    Arm(TestWeapons::Rifle);
    // Item 0 does name a weapon, number 0, yet the slot still counts as empty; the others give no
    // weapon at all.
    for (const int itemId : {-1, 0, TestWeapons::Orphan, 499}) {
        State.PrimaryWeapon.ItemId = itemId;
        EXPECT_TRUE(Slot->isEmpty()) << itemId;
        EXPECT_FALSE(Slot->TryFireWeapon(100, nullptr, true)) << itemId;
        EXPECT_FALSE(Slot->TryReload(100)) << itemId;
        Slot->TryEquip(100);
        EXPECT_EQ(Slot->EquippingStartFrame, ServerFrames::Never) << itemId;
    }
    auto& unbound = Spawn<PlayerWeaponSlot>();
    EXPECT_EQ(unbound.AmmoInClip(), 0);
    EXPECT_FALSE(unbound.TryFireWeapon(100, nullptr, true));
}

TEST(ServerFrames, NeverIsLongAgoAndNothingWraps) {
    using namespace ServerFrames;
    EXPECT_FALSE(InWindow(0, Never, 30));
    // With frames this close to INT_MAX, adding the length to the start in plain int would
    // overflow, so these cases fail if the sum is not widened or avoided.
    EXPECT_FALSE(InWindow(INT_MAX, Never, INT_MAX));
    EXPECT_TRUE(InWindow(INT_MAX, INT_MAX - 1, 30));
    EXPECT_TRUE(InWindow(5, 5, 0));
    EXPECT_TRUE(Before(0, INT_MAX, 3));
    EXPECT_FALSE(Before(100, Never, 3));
    // Halves round to the even frame: 2.5 gives 2 and 3.5 gives 4, where rounding halves up would
    // give 3 and 4.
    EXPECT_EQ(FromSeconds(2.5f / 30, 30), 2);
    EXPECT_EQ(FromSeconds(3.5f / 30, 30), 4);
}

TEST(WeaponSlotUtils, ItemIdsNameWeaponsAndTheRestReadsAsEmpty) {
    TestEngine engine;
    TestWeapons armoury;
    armoury.Register();
    const std::pair<int, int> cases[] = {{-1, -1},
                                         {0, 0},
                                         {TestWeapons::SkinOf(TestWeapons::Rifle), TestWeapons::Rifle},
                                         {TestWeapons::Orphan, -1},
                                         {499, -1}};
    for (const auto& [item, weapon] : cases) {
        EXPECT_EQ(WeaponSlotUtils::WeaponIdOfItem(item), weapon) << item;
    }
    // No item, -1, fits whatever the weapon, while an id that names no weapon or a different one
    // is refused.
    EXPECT_TRUE(WeaponSlotUtils::ItemFitsWeapon(-1, TestWeapons::Rifle));
    EXPECT_TRUE(WeaponSlotUtils::ItemFitsWeapon(TestWeapons::SkinOf(TestWeapons::Rifle), TestWeapons::Rifle));
    EXPECT_FALSE(WeaponSlotUtils::ItemFitsWeapon(TestWeapons::SkinOf(TestWeapons::Pistol), TestWeapons::Rifle));
    EXPECT_FALSE(WeaponSlotUtils::ItemFitsWeapon(TestWeapons::Orphan, TestWeapons::Rifle));
    EXPECT_FALSE(WeaponSlotUtils::ItemFitsWeapon(0, TestWeapons::Rifle));
}

} // namespace
} // namespace kovar
