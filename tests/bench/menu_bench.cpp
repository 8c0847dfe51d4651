#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/menu/main_menu_screen.h"
#include "ui/menu/settings_screen.h"

#include <benchmark/benchmark.h>

namespace kovar {
namespace {

/// From a new application to a main menu that takes clicks, headless: the start-up lists, the profile, the menu's
/// screen and its background scene. The preloader's fade is not counted, since clicks go through it.
void MenuStartup(benchmark::State& state) {
    for (auto _ : state) {
        TestApplication game;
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

} // namespace
} // namespace kovar
