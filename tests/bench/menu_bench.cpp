#include "support/folders.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/menu/ladder_screen.h"
#include "ui/menu/main_menu_screen.h"
#include "ui/menu/profile_popups.h"
#include "ui/menu/settings_screen.h"
#include "ui/shop/premium_shop_screen.h"

#include <benchmark/benchmark.h>

namespace kovar {
namespace {

/// From a new application to a main menu that takes clicks, headless: the start-up lists, the profile, the menu's
/// screen and its background scene. The preloader's fade is not counted, since clicks go through it. The device has
/// accepted the agreement before, which otherwise covers the menu on a first start.
void MenuStartup(benchmark::State& state) {
    const TemporaryFolder folder;
    {
        TestApplication first({.DataFolder = folder.Path()});
        UiDriver ui(first);
        if (!first.RunStartup() || !ui.Tap("AgreementPopup/Accept")) {
            state.SkipWithError("the agreement was not asked");
            return;
        }
        first.Quit(0);
        first.RunFrames(1);
    }
    for (auto _ : state) {
        TestApplication game({.DataFolder = folder.Path()});
        UiDriver ui(game);
        if (!game.RunStartup() || !ui.IsReachable("MainMenuScreen/Battle")) {
            state.SkipWithError("the menu did not come up");
            return;
        }
    }
}

BENCHMARK(MenuStartup)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

/// The settings screen shown over the menu, made anew each time.
void SettingsOpen(benchmark::State& state) {
    TestApplication game;
    UiDriver ui(game);
    if (!game.RunStartup()) {
        state.SkipWithError("no start-up");
        return;
    }
    Gui& gui = *game.Resolve<Gui>().Get();
    for (auto _ : state) {
        gui.Show<SettingsScreen>();
        game.RunFrames(1);
        state.PauseTiming();
        gui.Close<SettingsScreen>();
        game.RunFrames(1);
        state.ResumeTiming();
    }
}

BENCHMARK(SettingsOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

/// A screen of the meta-game shown over the menu, made anew each time, to the end of its first frame.
template <class Screen>
void ScreenOpen(benchmark::State& state, const GuiScreenType& type) {
    TestApplication game;
    UiDriver ui(game);
    if (!game.RunStartup()) {
        state.SkipWithError("no start-up");
        return;
    }
    Gui& gui = *game.Resolve<Gui>().Get();
    for (auto _ : state) {
        gui.Show<Screen>(type);
        game.RunFrames(1);
        state.PauseTiming();
        gui.Close<Screen>();
        game.RunFrames(1);
        state.ResumeTiming();
    }
}

void LadderOpen(benchmark::State& state) {
    ScreenOpen<LadderScreen>(state, GuiScreenType::Screen);
}
void PremiumShopOpen(benchmark::State& state) {
    ScreenOpen<PremiumShopScreen>(state, GuiScreenType::Screen);
}
void FlagPickerOpen(benchmark::State& state) {
    ScreenOpen<FlagSelectionPopup>(state, GuiScreenType::Dialog);
}
void AvatarPickerOpen(benchmark::State& state) {
    ScreenOpen<AvatarSelectionPopup>(state, GuiScreenType::Dialog);
}

BENCHMARK(LadderOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(PremiumShopOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(FlagPickerOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(AvatarPickerOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

} // namespace
} // namespace kovar
