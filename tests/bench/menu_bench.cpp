#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/item_def.h"
#include "support/folders.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/collection/ui_collections_screen.h"
#include "ui/framework/gui.h"
#include "ui/lootbox/lootbox_screen.h"
#include "ui/menu/ladder_screen.h"
#include "ui/menu/main_menu_screen.h"
#include "ui/menu/profile_popups.h"
#include "ui/menu/settings_screen.h"
#include "ui/shop/premium_shop_screen.h"

#include <benchmark/benchmark.h>

namespace kovar {
namespace {

/// From a new application to a main menu that takes clicks, headless: the start-up lists, the profile, the menu's
/// screen and its background scene. The preloader's fade is not counted, since clicks go through it. `returning`: on a
/// data folder where the agreement was accepted before; else a first start, which ends at the agreement's button.
void MenuStartup(benchmark::State& state, bool returning) {
    const TemporaryFolder folder;
    if (returning) {
        TestApplication first({.DataFolder = folder.Path()});
        UiDriver ui(first);
        if (!first.RunStartup() || !ui.AcceptAgreement()) {
            state.SkipWithError("the agreement was not accepted");
            return;
        }
        first.Quit(0);
        first.RunFrames(1);
    }
    for (auto _ : state) {
        const TemporaryFolder fresh;
        TestApplication game({.DataFolder = returning ? folder.Path() : fresh.Path()});
        UiDriver ui(game);
        if (!game.RunStartup() || !ui.IsReachable(returning ? "MainMenuScreen/Battle" : "AgreementPopup/Accept")) {
            state.SkipWithError("the menu did not come up");
            return;
        }
        state.PauseTiming();
        game.Quit(0);
        game.RunFrames(1);
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(MenuStartup, first_start, false)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK_CAPTURE(MenuStartup, returning, true)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

/// A screen shown over the menu, made anew each time, to the end of its first frame. The collections come with
/// their first page of tiles and the menu's weapon stand switched on.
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
        if (&type == &GuiScreenType::Screen) {
            gui.GoBack();
        }
        gui.Close<Screen>();
        game.RunFrames(1);
        state.ResumeTiming();
    }
}

void SettingsOpen(benchmark::State& state) {
    ScreenOpen<SettingsScreen>(state, GuiScreenType::Screen);
}
void CollectionsOpen(benchmark::State& state) {
    ScreenOpen<UiCollectionsScreen>(state, GuiScreenType::Screen);
}

BENCHMARK(SettingsOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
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
