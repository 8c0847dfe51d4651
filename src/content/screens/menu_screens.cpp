#include "content/screens/menu_screens.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/scenes.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/kit/kit.h"
#include "ui/menu/loading_screen.h"
#include "ui/menu/main_menu_screen.h"

namespace kovar {

using namespace kit;

namespace {

constexpr int PreloaderSortOrder = 1000;

void BuildMainMenuScreen(SceneObject& root, MainMenuScreen& screen) {
    const Node canvas = Node(root).Fill();
    canvas.AddShade("Shade", Left).Dock(Left, 800);
    const Node page = canvas.AddPage();

    page.AddLabel("Logo", "Kovar", Theme::Display).At(BottomLeft);
    screen.BattleButton = page.AddButton("Battle", Key("Battle"), Look::Accent, Icons::Crosshair)
                              .At(BottomRight)
                              .Size(480, 144)
                              .FontSize(68);
    page["Battle/Icon"].Size(64);

    const Node corner = page.AddRow("Corner").At(TopRight);
    screen.HideGuiButton = corner.AddIconButton("HideGui", Icons::Eye);
    screen.DebugOutput = page.AddLabel("DebugOutput", {}, Theme::Caption).At(Bottom, {0, 24});
}

} // namespace

void RegisterMenuScreens() {
    RegisterScreen(BuildMainMenuScreen);
}

LoadingScreen& AddPreloader(Scene& scene) {
    SceneObject& root = scene.Add("Preloader");
    auto& canvas = root.Add<Canvas>();
    canvas.SortOrder = PreloaderSortOrder;
    root.Add<CanvasScaler>();
    auto& loading = root.Add<LoadingScreen>();
    loading.Group = root.Add<CanvasGroup>();

    const Node cover = Node(root).Add("Cover").Fill().Blocking();
    cover.AddBox("Ink", Theme::Ink, 0);
    const Node middle = cover.AddColumn("Middle", 32).At(Center).Width(640).Align(Center);
    middle.AddLabel("Logo", "Kovar", Theme::Display).FontSize(120);
    middle.AddBar("Progress", Theme::Accent, 0.25f).Height(8);
    loading.FailureLabel = cover.AddLabel("Failure", {}, Theme::Body).At(Bottom, {0, 96}).Wrap().Width(1600).Hidden();
    return loading;
}

} // namespace kovar
