#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/collection/ui_collections_screen.h"
#include "ui/framework/gui.h"
#include "ui/lootbox/lootbox_screen.h"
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

/// The collections screen made anew, with its first page of tiles, and the menu's weapon stand switched on.
void CollectionsOpen(benchmark::State& state) {
    TestApplication game;
    UiDriver ui(game);
    if (!game.RunStartup()) {
        state.SkipWithError("no start-up");
        return;
    }
    Gui& gui = *game.Resolve<Gui>().Get();
    for (auto _ : state) {
        gui.Show<UiCollectionsScreen>();
        game.RunFrames(1);
        state.PauseTiming();
        gui.GoBack();
        gui.Close<UiCollectionsScreen>();
        game.RunFrames(1);
        state.ResumeTiming();
    }
}

BENCHMARK(CollectionsOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

/// The lootbox screen from an opened box to its case on show: the screen, and the case scene loaded over the menu's.
void LootboxOpen(benchmark::State& state) {
    TestApplication game;
    UiDriver ui(game);
    if (!game.RunStartup()) {
        state.SkipWithError("no start-up");
        return;
    }
    Gui& gui = *game.Resolve<Gui>().Get();
    const auto& boxes = *game.Resolve<DefDict<LootboxDef>>();
    const auto& items = *game.Resolve<DefDict<ItemDef>>();
    for (auto _ : state) {
        const Handle<LootboxScreen> screen = gui.Show<LootboxScreen>();
        screen->AddElement(*boxes.Find("lootbox_supply"), *items.Find("weapon_p250_sand"), false);
        if (!game.RunUntil([&] { return screen->Phase() == LootboxScreen::Phases::CurrentCaseShown; }, 5)) {
            state.SkipWithError("no case");
            return;
        }
        state.PauseTiming();
        screen->OnClaimAllClick();
        game.RunFrames(2);
        state.ResumeTiming();
    }
}

BENCHMARK(LootboxOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

} // namespace
} // namespace kovar
