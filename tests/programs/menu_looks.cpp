// Walks through the menu's collection and lootbox screens in a real window and saves them at three window shapes.
//
//     menu_looks FOLDER [LOCALE] [quick]
//
// Under an X server (SDL_VIDEODRIVER=x11), it writes FOLDER/LOCALE_SCREEN_WIDTHxHEIGHT.png, and a frame sequence of a
// case that opens at 1280x720, and prints the text faults that it finds.

#include "engine/canvas/toggle.h"
#include "engine/render/screen.h"
#include "foundation/localization/localization.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/lootbox/lootbox_screen.h"

#include <fmt/core.h>

#include <cstdio>

using namespace kovar;

namespace {

// Shoot adds to this count through every shape, and main turns it into the exit status.
int faults = 0;

// Saves one picture and checks the texts on the screen at that same moment. Callers run the game
// first for as long as the screen needs, because nothing here waits.
void Shoot(UiDriver& ui, const std::filesystem::path& file) {
    ui.Screenshot(file);
    for (const std::string& fault : ui.TextFaults({"Kovar"})) {
        std::printf("%s: %s\n", file.filename().c_str(), fault.c_str());
        ++faults;
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    const std::string locale = argc > 2 ? argv[2] : "en_US";
    // Only the first window shape.
    const bool quick = argc > 3 && std::string_view(argv[3]) == "quick";
    TestApplication game({.Windowed = true});
    if (!game.RunStartup()) {
        return 2;
    }
    UiDriver ui(game);
    game.Resolve<ILocalization>()->SetCurrentLocale(locale);
    ui.AcceptAgreement();
    game.RunSeconds(2.5);
    SharedLogicSettings::SetIsDebug(true);
    SharedLogicCommand::MoneyModule::AddTokens(300);
    // The collection is first shown without locked items, and the walk then taps this weapon's
    // tile, so the player must own it.
    SharedLogicCommand::StorageModule::UnlockItem("weapon_p250_tiger");

    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {900, 1200}}) {
        // 1280x720 is first in the list, so a quick run makes one full pass and stops at the
        // second shape.
        if (quick && width != 1280) {
            break;
        }
        const std::string shape = fmt::format("{}x{}", width, height);
        const auto name = [&](std::string_view screen) {
            return folder / fmt::format("{}_{}_{}.png", locale, screen, shape);
        };
        Screen::SetSize(width, height);
        game.RunSeconds(0.5);
        Shoot(ui, name("menu"));

        ui.Tap("MainMenuScreen/Collection");
        game.RunSeconds(1.2);
        // A tap flips the switch whatever its state, so the state is read first and the tap is
        // left out when it already matches. It works only while the collection is open.
        const auto showLocked = [&](bool on) {
            if (ui.Get<Toggle>("UiCollectionsScreen/ShowLocked/Switch").IsOn() != on) {
                ui.Tap("UiCollectionsScreen/ShowLocked/Switch");
            }
        };
        showLocked(false);
        Shoot(ui, name("collection_weapons"));
        ui.Tap("UiCollectionsScreen/weapon_p250_tiger/Tile");
        game.RunSeconds(1.2);
        Shoot(ui, name("collection_weapon_picked"));
        // The next weapon is picked as a locked one, so its tile is there to tap only with locked
        // items shown.
        showLocked(true);
        ui.Tap("UiCollectionsScreen/Subclasses/rifle");
        game.RunSeconds(0.5);
        ui.Tap("UiCollectionsScreen/weapon_sorrel_rust/Tile");
        game.RunSeconds(1.2);
        Shoot(ui, name("collection_locked"));
        ui.Tap("UiCollectionsScreen/Info/Craft/Button");
        game.RunSeconds(0.5);
        Shoot(ui, name("craft"));
        ui.Press(KeyCode::Escape);
        game.RunSeconds(0.3);
        ui.Tap("UiCollectionsScreen/Classes/skin");
        ui.Tap("UiCollectionsScreen/Teams/ct");
        game.RunSeconds(1.2);
        ui.Tap("UiCollectionsScreen/Subclasses/torso");
        game.RunSeconds(0.3);
        ui.Tap("UiCollectionsScreen/ct_torso_ranger/Tile");
        game.RunSeconds(1.2);
        Shoot(ui, name("collection_outfit"));
        // Puts the filters back for the next shape. That pass taps the weapon_p250_tiger tile
        // without choosing a class, team or subclass, so the screen must be left on the pistols of
        // team t, with locked items hidden.
        showLocked(false);
        ui.Tap("UiCollectionsScreen/Classes/weapon");
        ui.Tap("UiCollectionsScreen/Teams/t");
        ui.Tap("UiCollectionsScreen/Subclasses/pistol");
        ui.Press(KeyCode::Escape);
        game.RunSeconds(0.5);

        // Three cases in a row: the elite one first, then two supply ones. The shots below are of
        // the first.
        for (int i = 0; i < 3; ++i) {
            SharedLogicCommand::LootboxModule::DebugGiveLootbox(i == 0 ? "lootbox_elite" : "lootbox_supply");
        }
        game.RunSeconds(1.5);
        Shoot(ui, name("lootbox_case"));
        ui.Tap("LootboxScreen/Claim");
        // Both branches let the same time pass: 36 frames of 1/24 second are 1.5 seconds, as in
        // the other branch. The lootbox_item shot therefore falls at the same moment of the
        // opening at each shape. The frames go straight to Screenshot, so texts still in motion
        // are not counted as faults.
        if (width == 1280) {
            // The opening, frame by frame.
            for (int frame = 0; frame < 36; ++frame) {
                game.RunSeconds(1.0 / 24);
                ui.Screenshot(folder / fmt::format("{}_opening_{:02}.png", locale, frame));
            }
        } else {
            game.RunSeconds(1.5);
        }
        Shoot(ui, name("lootbox_item"));
        ui.Tap("LootboxScreen/Skip");
        game.RunSeconds(1.2);
        // Together with the tap above, eight taps on Skip for the three cases, as the next pass
        // starts from the main menu.
        ui.Tap("LootboxScreen/Skip");
        ui.Tap("LootboxScreen/Skip");
        ui.Tap("LootboxScreen/Skip");
        ui.Tap("LootboxScreen/Skip");
        ui.Tap("LootboxScreen/Skip");
        ui.Tap("LootboxScreen/Skip");
        ui.Tap("LootboxScreen/Skip");
        game.RunSeconds(0.5);
    }
    std::printf("%d text faults\n", faults);
    return faults == 0 ? 0 : 1;
}
