/*
 * Takes the loading screen through its life in a running test application: choosing a picture,
 * fading in, fading out and being closed early. The timed runs build on each other, since each
 * starts where the last one left the fades. A second screen, shown after the first has gone,
 * serves the interrupted fade-in, so the completion counter starts again from zero for it.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/sprite.h"
#include "engine/render/image.h"
#include "support/test_application.h"
#include "ui/framework/i_gui.h"
#include "ui/menu/level_loading_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

SpritePtr Picture(std::string name) {
    return Sprite::Painted(std::move(name), [] { return Image(2, 2); });
}

TEST(LevelLoadingScreen, ShowsTheMapsOwnPictureFadesInOnceAndClosesAfterItsFadeOut) {
    TestApplication game;
    ASSERT_TRUE(game.RunStartup());
    const auto gui = game.Resolve<IGui>();
    Handle<LevelLoadingScreen> screen = gui->Show<LevelLoadingScreen>(GuiScreenType::Loading);
    ASSERT_TRUE(screen);
    screen->levelSplashscreens = {Picture("de_port"), Picture("de_oldtown")};
    screen->defaultSplashscreen = Picture("default");
    // The lookup is exact, case included: "DE_OLDTOWN" gets the default picture although
    // "de_oldtown" is in the list.
    for (const auto& [map, shown] : std::vector<std::pair<std::string, std::string>>{
             {"de_oldtown", "de_oldtown"}, {"DE_OLDTOWN", "default"}, {"nowhere", "default"}}) {
        screen->ShowMap(map);
        EXPECT_EQ(screen->levelView->Source->Name, shown) << map;
    }

    ASSERT_TRUE(screen->hint);
    game.RunSeconds(LevelLoadingScreen::HintSeconds / 4);
    EXPECT_LT(screen->hint->Alpha, 1) << "the hint is fading in";

    int completed = 0;
    screen->OnAnimCompleted.Subscribe(screen.Get(), [&] { ++completed; });
    game.RunSeconds(LevelLoadingScreen::FadeInSeconds + 0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(screen->IsShownFully());
    EXPECT_FLOAT_EQ(screen->hint->Alpha, 1) << "the hint has faded in";
    screen->HideWithFade();
    game.RunSeconds(LevelLoadingScreen::HintSeconds + 0.1);
    EXPECT_FLOAT_EQ(screen->hint->Alpha, 0) << "the hint has gone before the menu shows through";
    EXPECT_GT(screen->canvasGroup->Alpha, 0.5f);
    // Together with the run before it this is longer than FadeOutSeconds, so the screen must have
    // closed itself; the test never asked for it.
    game.RunSeconds(LevelLoadingScreen::FadeOutSeconds);
    EXPECT_FALSE(gui->Get<LevelLoadingScreen>());

    // One closed during its fade-in never says that it has faded in.
    screen = gui->Show<LevelLoadingScreen>(GuiScreenType::Loading);
    completed = 0;
    screen->OnAnimCompleted.Subscribe(screen.Get(), [&] { ++completed; });
    game.RunSeconds(0.5);
    gui->Close<LevelLoadingScreen>();
    // Runs past the moment when the fade-in would have ended, so a late completion would be
    // counted.
    game.RunSeconds(LevelLoadingScreen::FadeInSeconds);
    EXPECT_EQ(completed, 0);
}

} // namespace
} // namespace kovar
