/*
 * Runs item commands against a small invented catalogue and checks equipping, inspection badges,
 * loot box draws and shop purchases. Most tests send commands through Run, as the game would, and
 * then read the modules' state or count their events. Draws are made predictable either by rigging
 * the random generator or by using a box that can yield one item only. The expected ids, counts
 * and token sums all follow from the rows in FewItems, so a change to a row can shift several
 * tests.
 */
#include "sharedlogic/core/crc32.h"
#include "sharedlogic/modules/collection_module.h"
#include "sharedlogic/modules/lootbox_module.h"
#include "sharedlogic/modules/money_module.h"
#include "sharedlogic/modules/premium_shop_module.h"
#include "sharedlogic/modules/random_module.h"
#include "sharedlogic/modules/storage_module.h"
#include "support/test_profile.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Builds the catalogue that the tests share. The gaps in it are deliberate inputs: no "loot" item
// is Rare, the "loop" box contains itself, and "cap" is the sole "ct" item but is a default, which
// boxes do not give out.
std::shared_ptr<Definitions> FewItems() {
    auto defs = std::make_shared<Definitions>();
    defs->ReplacePage("Weapons", R"([{"Id": "gun", "IdNumber": 1}])");
    defs->ReplacePage("Items", R"([
        {"Id": "cap", "Class": "skin", "SubClass": "head", "ItemTags": ["t", "ct", "loot"], "IsDefault": true},
        {"Id": "boots", "Class": "skin", "SubClass": "legs", "ItemTags": ["t"], "IsDefault": true},
        {"Id": "plain", "IdNumber": 7, "Class": "weapon", "UserDataId": "gun", "IsDefault": true},
        {"Id": "hat", "Class": "skin", "SubClass": "head", "ItemTags": ["t", "loot"], "DuplicateCompensationInTokens": 9},
        {"Id": "red", "IdNumber": 8, "Class": "weapon", "UserDataId": "gun", "ItemTags": ["loot"], "Rarity": "Unusual"},
        {"Id": "gold", "Class": "weapon", "UserDataId": "gun", "ItemTags": ["loot"], "Rarity": "Epic"},
        {"Id": "star", "Class": "decor", "ItemTags": ["loot"], "Rarity": "Legendary"},
        {"Id": "box", "Class": "Lootbox", "UserDataId": "usual"},
        {"Id": "loop", "Class": "Lootbox", "UserDataId": "endless", "ItemTags": ["loop"]}])");
    defs->ReplacePage("Lootboxes", R"([
        {"Id": "usual", "IncludeItemLootboxTags": ["loot"], "Regular": 60, "Unusual": 25, "Rare": 10, "Epic": 4, "Legendary": 1},
        {"Id": "weightless", "IncludeItemLootboxTags": ["loot"]},
        {"Id": "empty", "IncludeItemLootboxTags": ["loop", "x"], "ExcludeItemLootboxTags": ["loop"]},
        {"Id": "defaults", "IncludeItemLootboxTags": ["ct"]},
        {"Id": "endless", "IncludeItemLootboxTags": ["loop"]}])");
    defs->ReplacePage("PremiumShop", R"([{"Id": "three", "Class": "LootBox", "SubClass": "weightless", "Amount": 3}])");
    // The dictionaries are filled from the pages here, so this has to follow the last ReplacePage.
    defs->OnAfterDeserialize();
    return defs;
}

class ItemModules : public testing::Test, protected TestProfile {
protected:
    using TestProfile::Run;

    ItemModules() : TestProfile(FewItems()) {}

    std::vector<std::string> Worn(std::string_view team) const {
        return Get<CollectionModule>().GetOwnCharacterSkin(team).EquippedItems;
    }

    /// Sets the generator so that its next draw out of 100 is `roll`.
    void Rig(int roll) const {
        // Draws ahead, keeping the state from before each draw, and then puts back the state that
        // led to the match. The state must be saved before drawing, or the next draw would be the
        // one after `roll`. A roll outside 0 to 99 would never be found, and the loop would not
        // end.
        RandomModule& random = Get<RandomModule>();
        Bytes before;
        do {
            before = random.SerializedState();
        } while (random.RandomInt(100) != roll);
        random.SetSerializedState(before);
    }
};

// Defaults start out equipped, so "hat" pushes "cap" out of the head slot for "t" while "ct" keeps
// it. "star" is not a skin and does not show among the worn items, and just two of the three
// commands report a change.
TEST_F(ItemModules, EquippingReplacesWithinTheSlotAndTheTeam) {
    const CollectionModule& collection = Get<CollectionModule>();
    int changes = 0;
    const Subscription onChange = Get<CollectionModule>().OnStateChanged.Listen([&] { ++changes; });
    Run(S::CollectionModule_EquipItem{"hat", "t"});
    Run(S::CollectionModule_EquipItem{"boots", "t"});
    Run(S::CollectionModule_EquipItem{"star", "t"});
    EXPECT_THAT(Worn("t"), ElementsAre("boots", "hat"));
    EXPECT_THAT(Worn("ct"), ElementsAre("cap"));
    EXPECT_EQ(changes, 2);
    EXPECT_THROW(Run(S::CollectionModule_EquipItem{"hat", "neither"}), std::invalid_argument);

    EXPECT_EQ(collection.GetOwnEquippedWeaponItemIdNum(1), 7);
    // An empty team equips the weapon without naming a side, and "plain" is then no longer
    // equipped for "t".
    Run(S::CollectionModule_EquipItem{"red", ""});
    EXPECT_EQ(collection.GetOwnEquippedWeaponItemIdNum(1), 8);
    EXPECT_FALSE(collection.IsItemEquipped("plain", "t"));
    // A weapon number with nothing equipped gives -1.
    EXPECT_EQ(collection.GetOwnEquippedWeaponItemIdNum(2), -1);
}

// The saved profile still names "cap", "boots" and "plain" after their rows disappear. A default
// added by the update becomes owned at the restart, but it is not put on.
TEST_F(ItemModules, AnEquippedItemWhoseRowIsGoneIsPassedOverAndNewDefaultsArrive) {
    UpdatePage("Items", R"([{"Id": "hat", "Class": "skin", "SubClass": "head", "IsDefault": true},
                            {"Id": "red", "Class": "weapon", "UserDataId": "gun"}])");
    Restart();
    EXPECT_TRUE(Get<StorageModule>().ItemIsOwned("hat"));
    EXPECT_EQ(Get<CollectionModule>().GetOwnEquippedSkinItemId("head", "t"), "");
    Run(S::CollectionModule_EquipItem{"hat", "t"});
    Run(S::CollectionModule_EquipItem{"red", "t"});
    // Without its row, "cap" cannot be recognised as a head item, so "hat" joins it instead of
    // replacing it. The weapon list leaves out ids that have no row.
    EXPECT_THAT(Worn("t"), ElementsAre("cap", "boots", "hat"));
    EXPECT_THAT(Get<CollectionModule>().GetOwnEquippedWeaponItemDefList(), ElementsAre(Defs->ItemDefDict->Find("red")));
}

TEST_F(ItemModules, BadgesFollowWhatIsUninspectedRepeatsIncluded) {
    const StorageModule& storage = Get<StorageModule>();
    Run(S::StorageModule_UnlockItem{"star"});
    EXPECT_TRUE(storage.ItemIsInspected("cap"));
    EXPECT_FALSE(storage.AnyUninspectedOfClass("decor"));

    Run(S::StorageModule_UnlockItem{"hat"});
    Run(S::StorageModule_UnlockItem{"hat"});
    Run(S::StorageModule_InspectItem{"hat"});
    // The six are three defaults, "star" and two copies of "hat". One inspection covers one copy,
    // so the head badge stays lit until the second.
    EXPECT_EQ(storage.TotalOwnedItems(), 6);
    EXPECT_TRUE(storage.AnyUninspectedOfTeamAndSubclass("t", "head") && storage.AnyUninspectedOfClass("decor"));
    EXPECT_FALSE(storage.AnyUninspectedOfTeam("ct"));
    Run(S::StorageModule_InspectItem{"hat"});
    EXPECT_FALSE(storage.AnyUninspected());
}

TEST_F(ItemModules, TheRollPicksTheRarityAndAMissingOneFallsToTheNextBelow) {
    std::string drawn;
    const Subscription onOpened = Get<LootboxModule>().OnLootboxOpened.Listen(
        [&](const LootboxDef&, const ItemDef& item, bool) { drawn = item.Id; });
    // The upper bounds of the running sums 60, 85, 95 and 99 are inclusive: 60 is still Regular
    // and 61 is Unusual. A roll of 95 is Rare, which has no item here, so it falls to "red", the
    // Unusual one.
    for (const auto& [roll, item] :
         {std::pair(0, "hat"), {60, "hat"}, {61, "red"}, {95, "red"}, {96, "gold"}, {99, "gold"}}) {
        Rig(roll);
        Run(S::StorageModule_UnlockItem{"box"});
        EXPECT_EQ(drawn, item) << roll;
    }
    // A box is opened on being unlocked and is not kept as an item.
    EXPECT_FALSE(Get<StorageModule>().ItemIsOwned("box"));
}

TEST_F(ItemModules, ABoxThatCannotBeOpenedFailsTheCommand) {
    const std::pair<const char*, const char*> cases[] = {
        {"endless", "without end"},
        {"empty", "Can't find any lootbox with included tags [loop, x] and excluded tags [loop]"},
        {"defaults", "Can't find any item with rarity Regular or lower. Items list: [cap]"},
    };
    // GiveLootbox is called directly, without a command, to see the message of each failure: a box
    // that leads back to itself, a filter that excludes what it includes, and a pool with nothing
    // but a default.
    for (const auto& [box, message] : cases) {
        EXPECT_THAT([&] { Get<LootboxModule>().GiveLootbox(box); }, ThrowsMessage<std::exception>(HasSubstr(message)));
    }
}

TEST_F(ItemModules, APurchaseOpensItsBoxesAndDuplicatesPayTokens) {
    std::vector<bool> duplicates;
    const Subscription onOpened = Get<LootboxModule>().OnLootboxOpened.Listen(
        [&](const LootboxDef&, const ItemDef&, bool isDuplicate) { duplicates.push_back(isDuplicate); });
    const auto receipt =
        S::StorePurchaseReceipt::FromString(R"({"Store": "s", "TransactionID": "42", "Payload": "{}"})");
    Run(S::PremiumShopModule_SetDeveloperPayload{"payload"});
    Run(S::PremiumShopModule_ClaimItem{"three", receipt});
    EXPECT_THAT(duplicates, ElementsAre()) << "a claim with a payload grants nothing, and uses it up";

    Run(S::PremiumShopModule_ClaimItem{"three", receipt});
    // The "weightless" box yields "hat" each time. The first is new, and the other two pay 9
    // tokens each, hence 18.
    EXPECT_THAT(duplicates, ElementsAre(false, true, true));
    EXPECT_EQ(Get<MoneyModule>().Tokens(), 18);
    EXPECT_THROW(Run(S::PremiumShopModule_ClaimItem{"nothing", receipt}), std::out_of_range);
    // The claim that granted nothing counts as a purchase too, but the one that threw does not.
    EXPECT_EQ(Get<PremiumShopModule>().PurchasesCount(), 2);
    // Transactions are stored as a checksum of their id, not as the id itself.
    EXPECT_EQ(Get<PremiumShopModule>().RawState().Transactions.at(0), Crc32::Compute("42"));
}

} // namespace

} // namespace kovar
