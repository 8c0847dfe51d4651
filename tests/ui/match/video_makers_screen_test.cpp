/*
 * Shows the video makers' screen twice in one engine, first with VideomakingMode off and then on,
 * and calls the same two handlers each time. With the mode off they must change nothing; with it
 * on they hide the canvas and set the invulnerability flag. Closing the screen must bring the
 * canvas back in both passes.
 */
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "foundation/config/kovar_config.h"
#include "foundation/injection/container.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "support/hud_on_client.h"
#include "support/log_watch.h"
#include "support/test_engine.h"
#include "ui/framework/gui.h"
#include "ui/match/video_makers_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(VideoMakersScreenTest, OnlyInTheModeItHidesTheInterfaceWhichComesBackWithTheScreenAndSavesThePlayer) {
    TestEngine engine;
    engine.MakeCurrent();
    HudOnClient::AddScreens();
    const auto config = std::make_shared<KovarConfig>();
    ContainerHolder::Container().RegisterInstance<KovarConfig>(config);
    Gui& gui = *ContainerHolder::Container().Resolve<Gui>();
    // A canvas without a CanvasGroup counts as fully visible, alpha 1.
    const auto canvasAlpha = [&] {
        const Handle<CanvasGroup> group = gui.Canvas().Object().GetComponent<CanvasGroup>();
        return group ? group->Alpha : 1.0f;
    };
    for (const bool mode : {false, true}) {
        config->VideomakingMode = mode;
        const Handle<VideoMakersScreen> screen = gui.Show<VideoMakersScreen>(GuiScreenType::Overlay);
        engine.RunFrames(2);
        EXPECT_EQ(screen->hideGUIButton->Object().IsActiveSelf(), mode) << "the buttons are for those who record";
        // The handlers are called directly, so the pass with the mode off reaches them although
        // the button is inactive: they must check the mode themselves.
        screen->OnClickHideGUI();
        screen->OnClickInvulnerable();
        EXPECT_EQ(screen->IsGUIHidden(), mode);
        EXPECT_FLOAT_EQ(canvasAlpha(), mode ? 0 : 1);
        EXPECT_EQ(PlayerDamageController::InvulnerabilityEnabled(), mode);
        EXPECT_EQ(Logged("GUI IS HIDDEN: true"), mode ? 1 : 0);
        EXPECT_EQ(Logged("LOCAL PLAYER IS INVULNERABLE: true"), mode ? 1 : 0);

        gui.Close(screen->Object());
        engine.RunFrames(1);
        EXPECT_FLOAT_EQ(canvasAlpha(), 1) << "leaving the match leaves the screens visible";
        Logged("GUI IS HIDDEN: false");
        // The flag is reached through a static call and not through the screen, so the test puts
        // it back itself.
        PlayerDamageController::InvulnerabilityEnabled() = false;
    }
}

} // namespace
} // namespace kovar
