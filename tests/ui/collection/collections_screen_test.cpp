/*
 * Plays the collection screen from the main menu and checks it against the shared logic behind it:
 * taps change the storage, the tokens and the equipped items, and commands sent past the screen
 * must show up on it. The fixture starts a game, accepts the agreement and keeps handles to the
 * storage and money modules, so that a test can compare what is shown with what is stored. The
 * last test does without the fixture, because it needs two games one after the other on the same
 * data folder.
 */
#include "engine/canvas/button.h"
#include "engine/canvas/toggle.h"
#include "engine/input/input.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/shop_defs.h"
#include "sharedlogic/modules/collection_module.h"
#include "sharedlogic/modules/money_module.h"
#include "sharedlogic/modules/storage_module.h"
#include "social/ads/ads_manager.h"
#include "support/folders.h"
#include "support/log_watch.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/collection/ui_collections_screen.h"
#include "ui/collection/ui_collections_screen_state.h"
#include "ui/framework/gui.h"
#include "ui/framework/main_menu_state.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::IsEmpty;

class Collections : public testing::Test {
protected:
    // The ASSERT macros of gtest cannot stand in a constructor, so a failed start is recorded here
    // and the test body still runs.
    Collections() {
        EXPECT_TRUE(_game.RunStartup());
        EXPECT_TRUE(_ui.AcceptAgreement());
        EXPECT_TRUE(_ui.WaitFor("MainMenuScreen/Collection"));
        _storage = _game.Resolve<ISharedLogic>()->GetModule<StorageModule>();
        _money = _game.Resolve<ISharedLogic>()->GetModule<MoneyModule>();
    }

    // In this and the other helpers a failed ASSERT returns only from the helper; the calling test
    // goes on.
    void Open() {
        ASSERT_TRUE(_ui.Tap("MainMenuScreen/Collection"));
        ASSERT_TRUE(_ui.WaitFor("UiCollectionsScreen/Browser"));
    }

    // A tap flips the switch, so it is tapped only when it differs: asking for on while it is on
    // must not turn it off.
    void ShowLocked(bool on) {
        if (_ui.Get<Toggle>("UiCollectionsScreen/ShowLocked/Switch").IsOn() != on) {
            ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/ShowLocked/Switch"));
        }
    }

    UiCollectionsScreenState& State() { return *_game.Resolve<Gui>()->Get<UiCollectionsScreen>()->_screenState; }
    // The id has to be in the definitions, since the result of the search is dereferenced
    // unchecked.
    const ItemDef& Item(std::string_view id) { return *_game.Resolve<DefDict<ItemDef>>()->Find(id); }
    // Adds the difference, which may be negative: with 60 tokens held, SetTokens(39) adds -21. The
    // frame gives the screen a chance to take up the new balance before the next tap.
    void SetTokens(int tokens) {
        SharedLogicCommand::MoneyModule::AddTokens(tokens - _money->Tokens());
        _game.RunFrames(1);
    }

    TestApplication _game;
    UiDriver _ui{_game};
    Handle<StorageModule> _storage;
    Handle<MoneyModule> _money;
};

TEST_F(Collections, ListsOwnedItemsOrAllAndFollowsTheStorage) {
    Open();
    EXPECT_EQ(MainMenuStateViewSwitcher::CurrentState(), MainMenuState::WeaponCollection);
    ShowLocked(false);
    EXPECT_TRUE(_ui.IsShown("UiCollectionsScreen/weapon_p250_standard/Tile"));
    EXPECT_FALSE(_ui.IsShown("UiCollectionsScreen/weapon_p250_sand/Tile"));
    // Several weapons in a sub-class: a titled group for each.
    EXPECT_EQ(_ui.TextOf("UiCollectionsScreen/weapon_p250/Title"), "Marten");
    EXPECT_THAT(_ui.TextFaults(), IsEmpty());

    ShowLocked(true);
    ASSERT_TRUE(_ui.IsShown("UiCollectionsScreen/weapon_p250_sand/Locked"));
    // The command goes past the screen and nothing is tapped, so the tile can change only by
    // following the storage.
    SharedLogicCommand::StorageModule::UnlockItem("weapon_p250_sand");
    _game.RunFrames(2);
    EXPECT_FALSE(_ui.IsShown("UiCollectionsScreen/weapon_p250_sand/Locked")) << "the tile follows the storage";
    EXPECT_TRUE(_ui.IsShown("UiCollectionsScreen/weapon_p250_sand/New"));

    // The first pick inspects the item once.
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/weapon_p250_sand/Tile"));
    EXPECT_EQ(State().selectedItemId, "weapon_p250_sand");
    // Picking the tile is what marks the item as inspected, and with that its New badge goes.
    EXPECT_TRUE(_storage->UserHasInspectedItem("weapon_p250_sand"));
    EXPECT_FALSE(_ui.IsShown("UiCollectionsScreen/weapon_p250_sand/New"));
    EXPECT_TRUE(_ui.IsShown("UiCollectionsScreen/Info/Equip/Button"));
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/Info/Equip/Button"));
    _game.RunFrames(2);
    EXPECT_TRUE(_ui.IsShown("UiCollectionsScreen/Info/Equipped"));
    EXPECT_TRUE(_ui.IsShown("UiCollectionsScreen/weapon_p250_sand/Equipped"));
    EXPECT_FALSE(_ui.IsShown("UiCollectionsScreen/weapon_p250_standard/Equipped"));
}

TEST_F(Collections, TheStandFollowsClassAndTeam) {
    Open();
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/Classes/skin"));
    EXPECT_EQ(State().classTag, "skin");
    EXPECT_EQ(State().subClassTag, "head");
    EXPECT_EQ(MainMenuStateViewSwitcher::CurrentState(), MainMenuState::RedCollectionCharacter);
    EXPECT_TRUE(_ui.IsShown("UiCollectionsScreen/t_head_drifter/Tile"));
    // The worn item picks itself.
    EXPECT_EQ(State().selectedItemId, "t_head_drifter");
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/Teams/ct"));
    EXPECT_EQ(MainMenuStateViewSwitcher::CurrentState(), MainMenuState::BlueCollectionCharacter);
    EXPECT_TRUE(_ui.IsShown("UiCollectionsScreen/ct_head_patrol/Tile"));
    EXPECT_FALSE(_ui.IsShown("UiCollectionsScreen/t_head_drifter/Tile"));
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/Classes/weapon"));
    // The sub-class changes with the class: "head" does not stay when the class becomes weapon,
    // "pistol" replaces it.
    EXPECT_EQ(State().subClassTag, "pistol");
    EXPECT_EQ(MainMenuStateViewSwitcher::CurrentState(), MainMenuState::WeaponCollection);
}

TEST_F(Collections, CraftingSpendsThePriceOnceAndEscapeDoesOneThing) {
    Open();
    ShowLocked(true);
    const ItemDef& sand = Item("weapon_p250_sand");
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/weapon_p250_sand/Tile"));
    ASSERT_TRUE(_ui.IsShown("UiCollectionsScreen/Info/Craft/Button"));

    // One token short: only the warning and the way back.
    SetTokens(sand.CraftingPriceInTokens - 1);
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/Info/Craft/Button"));
    ASSERT_TRUE(_ui.WaitFor("UiCraftConfirmPopup/Back"));
    EXPECT_TRUE(_ui.IsShown("UiCraftConfirmPopup/Warning"));
    EXPECT_FALSE(_ui.IsShown("UiCraftConfirmPopup/Confirm"));
    EXPECT_THAT(_ui.TextFaults(), IsEmpty());
    ASSERT_TRUE(_ui.EscapeCloses("UiCraftConfirmPopup/Back"));
    EXPECT_TRUE(_ui.IsShown("UiCollectionsScreen/Browser")) << "Escape closed only the dialog";
    EXPECT_EQ(_money->Tokens(), sand.CraftingPriceInTokens - 1);

    // The exact price is the other side of the boundary: at a price of 40, say, 39 tokens brought
    // the warning without Confirm, and 40 must bring Confirm without the warning and leave 0.
    SetTokens(sand.CraftingPriceInTokens);
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/Info/Craft/Button"));
    ASSERT_TRUE(_ui.WaitFor("UiCraftConfirmPopup/Confirm"));
    EXPECT_FALSE(_ui.IsShown("UiCraftConfirmPopup/Warning"));
    ASSERT_TRUE(_ui.Tap("UiCraftConfirmPopup/Confirm"));
    ASSERT_TRUE(_ui.WaitUntilGone("UiCraftConfirmPopup/Confirm"));
    EXPECT_EQ(_money->Tokens(), 0);
    EXPECT_TRUE(_storage->UserHasItem(sand.Id));
    // Unlike the item unlocked by command in the first test, which carried New until it was
    // tapped, a crafted one counts as inspected at once.
    EXPECT_TRUE(_storage->UserHasInspectedItem(sand.Id));
    EXPECT_TRUE(_ui.IsShown("UiCollectionsScreen/Info/Equip/Button"));
    EXPECT_FALSE(_ui.IsShown("UiCollectionsScreen/weapon_p250_sand/New"));

    _ui.Press(KeyCode::Escape);
    ASSERT_TRUE(_ui.WaitFor("MainMenuScreen/Battle"));
    // A message box opened by the same Escape may need a frame to appear, so its absence is
    // checked only after two.
    _game.RunFrames(2);
    EXPECT_FALSE(_ui.IsShown("MessageBoxScreen/Buttons/B")) << "one Escape, one step back";
}

TEST_F(Collections, AWatchedVideoPaysTheTokensThatItsButtonShowsAndComesBackAfterItsInterval) {
    Open();
    const Handle<AdsManager> ads = _game.Resolve<AdsManager>().Get();
    // Read from the ad definitions, so a new reward needs no change here: a value of 20 expects
    // "+20" on the button.
    const int reward = ads->GetDef(AdRewardTypes::Tokens)->Value;
    EXPECT_EQ(_ui.TextOf("UiCollectionsScreen/AdTokens"), fmt::format("+{}", reward));
    const int tokens = _money->Tokens();
    // Escape skips the video, which pays nothing, and leaves the screen open.
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/AdTokens"));
    ASSERT_TRUE(_ui.WaitFor("AdVideoCard/Skip"));
    ASSERT_TRUE(_ui.EscapeCloses("AdVideoCard/Skip"));
    _game.RunFrames(2);
    EXPECT_TRUE(_ui.IsShown("UiCollectionsScreen/Browser"));
    EXPECT_EQ(_money->Tokens(), tokens);
    // A skipped video does not start the interval, so the offer stands.
    EXPECT_TRUE(_ui.Get<Button>("UiCollectionsScreen/AdTokens").Interactable);

    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/AdTokens"));
    ASSERT_TRUE(_ui.WaitFor("AdVideoCard/Skip"));
    // Nothing is tapped here: the video runs to its end, for which WaitUntilGone allows 10
    // simulated seconds by default.
    ASSERT_TRUE(_ui.WaitUntilGone("AdVideoCard/Skip"));
    _game.RunFrames(2);
    EXPECT_EQ(_money->Tokens(), tokens + reward);
    EXPECT_EQ(_ui.TextOf("UiCollectionsScreen/Tokens/Amount"), std::to_string(tokens + reward));
    EXPECT_FALSE(_ui.Get<Button>("UiCollectionsScreen/AdTokens").Interactable);
    // The tap itself must succeed although the button is not Interactable; what must not follow is
    // a video.
    ASSERT_TRUE(_ui.Tap("UiCollectionsScreen/AdTokens"));
    _game.RunFrames(3);
    EXPECT_FALSE(_ui.IsShown("AdVideoCard/Skip")) << "a second video within the interval";

    // The offer returns on the server clock, with the screen open.
    _game.Clock.Advance(ads->TokensInterval().TotalSeconds() + 1);
    // The clock jumps to one second past the interval without running a frame, so the screen can
    // notice it only in these.
    _game.RunFrames(2);
    EXPECT_TRUE(_ui.Get<Button>("UiCollectionsScreen/AdTokens").Interactable);
    Logged("Ad ");
    Logged("Rewarding player");
}

TEST(CollectionsAcrossARestart, ACraftedAndEquippedSkinIsOwnedAndWornAfterwards) {
    // Declared first, so the folder outlives both games that use it.
    const TemporaryFolder folder;
    const auto start = [](TestApplication& game, UiDriver& ui) {
        ASSERT_TRUE(game.RunStartup());
        // With true this serves both starts: the agreement is accepted if it is on the screen, and
        // a start that does not show it again goes straight on.
        ASSERT_TRUE(ui.AcceptAgreement(true));
        ASSERT_TRUE(ui.WaitFor("MainMenuScreen/Collection"));
        ASSERT_TRUE(ui.Tap("MainMenuScreen/Collection"));
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Classes/skin"));
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Teams/ct"));
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Subclasses/torso"));
    };
    {
        TestApplication game({.DataFolder = folder.Path()});
        UiDriver ui(game);
        start(game, ui);
        // Together with a new player's balance this has to be exactly the price, because the
        // second game expects 0 tokens; another price for the item needs another sum here.
        SharedLogicCommand::MoneyModule::AddTokens(60);
        if (!ui.Get<Toggle>("UiCollectionsScreen/ShowLocked/Switch").IsOn()) {
            ASSERT_TRUE(ui.Tap("UiCollectionsScreen/ShowLocked/Switch"));
        }
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/ct_torso_ranger/Tile"));
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Info/Craft/Button"));
        ASSERT_TRUE(ui.Tap("UiCraftConfirmPopup/Confirm"));
        ASSERT_TRUE(ui.WaitUntilGone("UiCraftConfirmPopup/Confirm"));
        ASSERT_TRUE(ui.Tap("UiCollectionsScreen/Info/Equip/Button"));
        game.RunFrames(2);
        EXPECT_TRUE(ui.IsShown("UiCollectionsScreen/ct_torso_ranger/Equipped"));
        // The first game quits and its block ends before the second one starts, so the second can
        // know of the purchase only from the data folder.
        game.Quit(0);
        game.RunFrames(1);
    }
    TestApplication game({.DataFolder = folder.Path()});
    UiDriver ui(game);
    start(game, ui);
    const auto logic = game.Resolve<ISharedLogic>();
    EXPECT_TRUE(logic->GetModule<StorageModule>()->UserHasItem("ct_torso_ranger"));
    EXPECT_TRUE(logic->GetModule<CollectionModule>()->IsOwnSkinItemEquipped("ct_torso_ranger", "ct"));
    EXPECT_EQ(logic->GetModule<MoneyModule>()->Tokens(), 0);
    EXPECT_TRUE(ui.Get<Toggle>("UiCollectionsScreen/ShowLocked/Switch").IsOn()) << "the preference is kept";
    EXPECT_TRUE(ui.IsShown("UiCollectionsScreen/ct_torso_ranger/Equipped"));
    EXPECT_FALSE(ui.IsShown("UiCollectionsScreen/ct_torso_patrol/Equipped"));
}

} // namespace
} // namespace kovar
