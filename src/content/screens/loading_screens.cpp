/*
 * Fills in the level loading screen, a full cover with a splash picture and a hint line, each of
 * the two with its own alpha, and registers the function that does so.
 */
#include "content/screens/loading_screens.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/kit/kit.h"
#include "ui/menu/level_loading_screen.h"

namespace kovar {
namespace {

void BuildLevelLoadingScreen(SceneObject& root, LevelLoadingScreen& screen) {
    const kit::Node cover = kit::Node(root).Blocking().Alpha(1);
    screen.canvasGroup = cover;
    cover.AddBackdrop(1);
    screen.levelView = cover.AddPicture("Splash");
    const kit::Node hint = cover.Add("Hint").Alpha(1);
    screen.hint = hint;
    screen.hintLabel = hint.AddLabel("Text", {}, Theme::Body).Wrap().Align(kit::Center);
    // The hint label is built without text; the screen gets these keys instead.
    screen.hintsKeys = {"tutorial_hint_1", "tutorial_hint_2", "tutorial_hint_3"};
}

} // namespace

void RegisterLoadingScreens() {
    RegisterScreen(BuildLevelLoadingScreen);
}

} // namespace kovar
