/*
 * Checks two details of the menu's edge in a whole running application: a community button that
 * depends on the configuration, and gesture hints that brighten when a gesture is made. Both tests
 * accept the agreement first, because it would otherwise cover the menu.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/services/browser.h"
#include "support/log_watch.h"
#include "support/test_application.h"
#include "support/ui_driver.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(CommunityButton, OpensTheInviteOfTheSettingsAndIsHiddenWithoutOne) {
    for (const bool withAddress : {false, true}) {
        // An empty configuration has no address, and then the button must not be shown at all.
        TestApplication game({.Config = withAddress ? R"({"CommunityChatUrl": "https://chat.example/kovar"})" : "{}"});
        UiDriver ui(game);
        ASSERT_TRUE(game.RunStartup());
        ASSERT_TRUE(ui.AcceptAgreement());
        ASSERT_TRUE(ui.WaitFor("MainMenuScreen/Battle"));
        std::vector<std::string> opened;
        Browser::Redirect([&](const std::string& address) { opened.push_back(address); });
        EXPECT_EQ(ui.IsShown("MainMenuScreen/Corner/Community"), withAddress);
        if (withAddress) {
            ASSERT_TRUE(ui.Tap("MainMenuScreen/Corner/Community"));
            EXPECT_THAT(opened, testing::ElementsAre("https://chat.example/kovar"));
        }
    }
}

TEST(GestureHints, LightUpForAMomentWhenUsed) {
    TestApplication game;
    UiDriver ui(game);
    ASSERT_TRUE(game.RunStartup());
    ASSERT_TRUE(ui.AcceptAgreement());
    ASSERT_TRUE(ui.WaitFor("MainMenuScreen/Gestures/Right"));
    game.RunFrames(2);
    // Held by reference, so each later read gives the current alpha.
    const auto& right = ui.Get<CanvasGroup>("MainMenuScreen/Gestures/Right");
    const auto& left = ui.Get<CanvasGroup>("MainMenuScreen/Gestures/Left");
    EXPECT_FLOAT_EQ(right.Alpha, 0.35f);
    ui.Press(KeyCode::RightArrow);
    // By now the hint has brightened and is being held; two seconds more take it past the hold and
    // the fade back to 0.35.
    game.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(right.Alpha, 0.85f);
    EXPECT_FLOAT_EQ(left.Alpha, 0.35f);
    game.RunSeconds(2);
    EXPECT_FLOAT_EQ(right.Alpha, 0.35f);
}

} // namespace
} // namespace kovar
