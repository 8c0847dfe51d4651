/*
 * The tests start the whole game, hand out loot boxes and play the opening screen through the taps
 * and keys a user would make. A box goes through three phases, from the closed case through the
 * claimed one to the shown item, and then the next waiting box takes its place or the screen
 * leaves. Most steps wait for a phase instead of a fixed time, so animation lengths may change
 * within the limit of five seconds. When the last box is done, the lootbox scene must be gone and
 * the screen that was there before must be back.
 */
#include "engine/canvas/image_view.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/modules/storage_module.h"
#include "support/log_watch.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/framework/main_menu_state.h"
#include "ui/lootbox/lootbox_item_view.h"
#include "ui/lootbox/lootbox_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::IsEmpty;
using Phases = LootboxScreen::Phases;

// Brings the game past the agreement to the main menu, so that each test starts with no lootbox
// screen open.
class LootboxOpening : public testing::Test {
protected:
    LootboxOpening() {
        // Fatal assertions cannot be used in a constructor, so a failed start is recorded here and
        // the test body still runs.
        EXPECT_TRUE(_game.RunStartup());
        EXPECT_TRUE(_ui.AcceptAgreement());
        EXPECT_TRUE(_ui.WaitFor("MainMenuScreen/Battle"));
        // The debug switch is set before a test can call Open, which grants its boxes through a
        // debug command. It is static state, so the destructor has to turn it off again for the
        // tests that follow.
        SharedLogicSettings::SetIsDebug(true);
    }
    ~LootboxOpening() override { SharedLogicSettings::SetIsDebug(false); }

    // Grants the boxes one by one and then waits for a single screen with the first case standing.
    // A failed wait returns from this helper and not from the test, so the caller has to check
    // Screen() before relying on it.
    void Open(int boxes) {
        for (int i = 0; i < boxes; ++i) {
            SharedLogicCommand::LootboxModule::DebugGiveLootbox("lootbox_supply");
        }
        ASSERT_TRUE(_game.RunUntil([&] { return Screen() && Screen()->Phase() == Phases::CurrentCaseShown; }, 5));
    }

    // Looks the screen up anew on each call, since it is destroyed after the last box and a later
    // box makes another one.
    Handle<LootboxScreen> Screen() { return _game.Resolve<Gui>()->Get<LootboxScreen>(); }

    /// Claim, let the case open and the card stand, and go on.
    void PresentOne() {
        ASSERT_EQ(Screen()->Phase(), Phases::CurrentCaseShown);
        ASSERT_TRUE(_ui.Tap("LootboxScreen/Claim"));
        // The tap changes the phase at once and takes the button away, before the case has
        // finished opening.
        EXPECT_EQ(Screen()->Phase(), Phases::CurrentClaimed);
        EXPECT_FALSE(_ui.IsShown("LootboxScreen/Claim"));
        ASSERT_TRUE(_game.RunUntil([&] { return Screen()->Phase() == Phases::CurrentItemShown; }, 5));
        EXPECT_THAT(_ui.TextFaults(), IsEmpty());
        // With the item standing, Skip goes on to the next case, which is ready right away, so
        // this helper can be called again without waiting in between. On the last box the same tap
        // would close the screen.
        ASSERT_TRUE(_ui.Tap("LootboxScreen/Skip"));
    }

    // The driver is built from the application, so the application has to be declared first: it is
    // then constructed before the driver and destroyed after it.
    TestApplication _game;
    UiDriver _ui{_game};
};

TEST_F(LootboxOpening, ThreeBoxesShowOneAfterAnotherAndLeaveTheMenuAsItWas) {
    Open(3);
    ASSERT_TRUE(Screen());
    EXPECT_TRUE(Scenes::Find("LootboxScene"));
    EXPECT_EQ(MainMenuStateViewSwitcher::CurrentState(), MainMenuState::None);
    // The case on show does not count as waiting, so three boxes leave two.
    EXPECT_EQ(Screen()->Waiting(), 2u);
    EXPECT_EQ(_ui.TextOf("LootboxScreen/Next/Remaining"), "2 more");
    EXPECT_FALSE(_ui.IsShown("LootboxScreen/ClaimAll")) << "it needs more than two waiting";
    EXPECT_EQ(_ui.TextOf("LootboxScreen/CaseName"), "Supply Case");

    PresentOne();
    EXPECT_EQ(Screen()->Waiting(), 1u);
    EXPECT_EQ(_ui.TextOf("LootboxScreen/Next/Remaining"), "1 more");
    PresentOne();
    // Two of the three cases are presented by now, so nothing waits behind the last and its
    // preview disappears.
    EXPECT_FALSE(_ui.IsShown("LootboxScreen/Next"));

    // Skip three times: claim, skip both animations, leave.
    const Handle<LootboxScreen> last = Screen();
    ASSERT_TRUE(_ui.Tap("LootboxScreen/Skip"));
    EXPECT_EQ(last->Phase(), Phases::CurrentClaimed);
    ASSERT_TRUE(_ui.Tap("LootboxScreen/Skip"));
    EXPECT_EQ(last->Phase(), Phases::CurrentItemShown);
    ASSERT_TRUE(_ui.Tap("LootboxScreen/Skip"));
    _game.RunFrames(3);
    // The handle taken before the last steps turns false, which shows that the screen was
    // destroyed and not just hidden.
    EXPECT_FALSE(last);
    EXPECT_FALSE(Scenes::Find("LootboxScene"));
    EXPECT_EQ(MainMenuStateViewSwitcher::CurrentState(), MainMenuState::MainBackground);
    EXPECT_TRUE(_ui.IsShown("MainMenuScreen/Battle"));

    // The next box makes a new screen.
    Open(1);
    EXPECT_NE(Screen(), last);
}

TEST_F(LootboxOpening, ClaimAllAndEscapeLeaveAtOnceWithEverythingGranted) {
    const Handle<StorageModule> storage = _game.Resolve<ISharedLogic>()->GetModule<StorageModule>();
    // Counts the item definitions the player owns at the moment of the call, so that a difference
    // between two calls gives the number of new items.
    const auto ownedCount = [&] {
        return std::ranges::count_if(*_game.Resolve<DefList<ItemDef>>(),
                                     [&](const ItemDef& item) { return storage->UserHasItem(item.Id); });
    };
    // The count is taken before the boxes are granted, as a new player may already own some items.
    const auto owned = ownedCount();
    // Four boxes leave three waiting, the smallest number for which the button to claim all
    // appears.
    Open(4);
    EXPECT_TRUE(_ui.IsShown("LootboxScreen/ClaimAll"));
    ASSERT_TRUE(_ui.Tap("LootboxScreen/ClaimAll"));
    _game.RunFrames(3);
    EXPECT_FALSE(Screen());
    EXPECT_FALSE(Scenes::Find("LootboxScene"));
    EXPECT_TRUE(_ui.IsShown("MainMenuScreen/Battle"));
    // Duplicates pay tokens instead, so at most four new items.
    EXPECT_GT(ownedCount(), owned);
    EXPECT_LE(ownedCount(), owned + 4);

    Open(1);
    _ui.Press(KeyCode::Escape);
    _game.RunFrames(3);
    EXPECT_FALSE(Screen());
    EXPECT_TRUE(_ui.IsShown("MainMenuScreen/Battle")) << "one Escape leaves the cases, and asks nothing more";
    EXPECT_FALSE(_ui.IsShown("MessageBoxScreen/Buttons/B"));
}

// The elements are added by hand instead of being drawn from boxes, so the item and the duplicate
// flag are known. The first is a skin marked as a duplicate, the second a new weapon.
TEST_F(LootboxOpening, TheCardTellsDuplicatesAndFramesSkinsApart) {
    const Handle<LootboxScreen> screen = _game.Resolve<Gui>()->Show<LootboxScreen>();
    ASSERT_TRUE(screen);
    const auto& boxes = *_game.Resolve<DefDict<LootboxDef>>();
    const auto& items = *_game.Resolve<DefDict<ItemDef>>();
    screen->AddElement(*boxes.Find("lootbox_outfit"), *items.Find("ct_torso_alpine"), true);
    screen->AddElement(*boxes.Find("lootbox_armory"), *items.Find("weapon_p250_standard"), false);
    ASSERT_TRUE(_game.RunUntil([&] { return screen->Phase() == Phases::CurrentCaseShown; }, 5));
    // The same card is used for both elements, so this reference stays good across the change, and
    // whatever the first one switched on must be switched off by the second.
    const auto& card = _ui.Get<LootboxScreenItemView>("LootboxScreen/Card");
    EXPECT_TRUE(_ui.IsShown("LootboxScreen/Card/Duplicate"));
    EXPECT_EQ(_ui.TextOf("LootboxScreen/Card/Duplicate/Text"),
              fmt::format("Duplicate: +{} tokens", items.Find("ct_torso_alpine")->DuplicateCompensationInTokens));
    EXPECT_TRUE(card.IconImageSkin->IsEnabled());
    EXPECT_FALSE(card.IconImageWeapon->IsEnabled());
    EXPECT_EQ(card.RarityHighlight->Tint, LootboxScreenItemView::RarityToColor(Rarity::Unusual));
    EXPECT_EQ(_ui.TextOf("LootboxScreen/Card/Name"), "Alpine");

    // The three taps claim the case, cut its animations short and move on to the second element.
    ASSERT_TRUE(_ui.Tap("LootboxScreen/Skip"));
    ASSERT_TRUE(_ui.Tap("LootboxScreen/Skip"));
    ASSERT_TRUE(_ui.Tap("LootboxScreen/Skip"));
    ASSERT_EQ(screen->Phase(), Phases::CurrentCaseShown);
    // The second element is no duplicate and no skin, so the label and the skin frame left from
    // the first must both be gone.
    EXPECT_FALSE(_ui.IsShown("LootboxScreen/Card/Duplicate"));
    EXPECT_FALSE(card.IconImageSkin->IsEnabled());
    EXPECT_TRUE(card.IconImageWeapon->IsEnabled());
    EXPECT_EQ(_ui.TextOf("LootboxScreen/CaseName"), "Armory Case");
}

TEST_F(LootboxOpening, CasesBoughtInTheShopShowOverItAndLeaveBackToIt) {
    _game.RunFrames(3); // the store answers a frame after it was asked
    ASSERT_TRUE(_ui.Tap("MainMenuScreen/Shop"));
    ASSERT_TRUE(_ui.WaitFor("PremiumShopScreen/Case1/Buy"));
    _game.RunFrames(4);
    ASSERT_EQ(_ui.TextOf("PremiumShopScreen/Case1/Name"), "Supply Case ×5");
    ASSERT_TRUE(_ui.Tap("PremiumShopScreen/Case1/Buy"));
    // Buying goes through a confirmation box, and the cases are granted after its first button is
    // tapped.
    ASSERT_TRUE(_ui.WaitFor("GenericMessageBoxScreen/Buttons/A"));
    ASSERT_TRUE(_ui.Tap("GenericMessageBoxScreen/Buttons/A"));
    ASSERT_TRUE(_game.RunUntil([&] { return Screen() && Screen()->Phase() == Phases::CurrentCaseShown; }, 5));
    // The pack grants five cases at once: one stands open and four wait behind it on the same
    // screen.
    EXPECT_EQ(Screen()->Waiting(), 4u) << "five cases, one screen";
    EXPECT_FALSE(_ui.IsShown("PremiumShopScreen/Case1/Buy"));
    ASSERT_TRUE(_ui.Tap("LootboxScreen/ClaimAll"));
    // The buy button was hidden under the lootbox screen, so its return shows that the player is
    // back in the shop and not in the main menu.
    ASSERT_TRUE(_ui.WaitFor("PremiumShopScreen/Case1/Buy"));
    _game.RunFrames(2);
    EXPECT_FALSE(Screen());
    EXPECT_FALSE(Scenes::Find("LootboxScene"));
}

} // namespace
} // namespace kovar
