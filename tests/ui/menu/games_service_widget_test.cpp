/*
 * Walks a fresh game from its first start to the settings screen and pins down what a player
 * without a games service meets: no box until they tap sign-in, then a failure box whose
 * confirmation also ends the automatic sign-in.
 */
#include "engine/io/preferences.h"
#include "social/games_service/games_service_manager.h"
#include "support/log_watch.h"
#include "support/test_application.h"
#include "support/ui_driver.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(GamesServiceWidget, WithoutAServiceNothingIsTriedUnaskedAndTheButtonLeadsToTheFailureBox) {
    TestApplication game;
    UiDriver ui(game);
    ASSERT_TRUE(game.RunStartup());
    ASSERT_TRUE(ui.AcceptAgreement());
    // Gives an unasked attempt time to raise its box; checked at once, the absence would prove
    // little.
    game.RunSeconds(1);
    EXPECT_FALSE(ui.IsShown("MessageBoxScreen")) << "a first start shows no failure that nobody caused";

    ASSERT_TRUE(ui.Tap("MainMenuScreen/Settings"));
    ASSERT_TRUE(ui.WaitFor("SettingsScreen/GamesServiceAccount/SignIn"));
    EXPECT_FALSE(ui.IsShown("SettingsScreen/GamesServiceAccount/SignOut"));
    ASSERT_TRUE(ui.Tap("SettingsScreen/GamesServiceAccount/SignIn"));
    ASSERT_TRUE(ui.WaitFor("MessageBoxScreen/Buttons/A"));
    EXPECT_EQ(ui.TextOf("MessageBoxScreen/Title"), "Sign-in failed");
    EXPECT_THAT(ui.Texts(), testing::Contains(testing::HasSubstr("There is no games service on this platform")));
    EXPECT_THAT(ui.TextFaults({"Kovar"}), testing::IsEmpty());
    ASSERT_TRUE(ui.Tap("MessageBoxScreen/Buttons/A"));
    // The flag below is read after the box has gone, because confirming it is what turns the
    // sign-in off.
    ASSERT_TRUE(ui.WaitUntilGone("MessageBoxScreen/Buttons/A"));
    EXPECT_FALSE(GamesServiceManager::LoginEnabled()) << "the confirmed failure turns the automatic sign-in off";
    EXPECT_TRUE(ui.IsShown("SettingsScreen/GamesServiceAccount/SignIn"));
}

} // namespace
} // namespace kovar
