// Walks the meta-game screens of the menu in a real window and saves each at three window shapes.
//
//     menu_look FOLDER [LOCALE]
//
// Under an X server (SDL_VIDEODRIVER=x11), it writes FOLDER/LOCALE_SCREEN_WIDTHxHEIGHT.png and prints the text faults
// that it finds. LOCALE is en_US unless given.

#include "engine/render/screen.h"
#include "engine/window/window.h"
#include "foundation/localization/localization.h"
#include "metaclient/commands/shared_logic_command.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/ladder_module.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"
#include "ui/menu/rate_us_screen.h"

#include <cstdio>
#include <functional>
#include <string>

using namespace kovar;

// Returns 2 when startup fails, 1 when a shot had text faults and 0 otherwise. The steps form one
// chain: each tap needs the screen that the step before left open, so a new step has to return to
// the place where it began.
int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    const std::string locale = argc > 2 ? argv[2] : "en_US";
    TestApplication game({.Windowed = true});
    OpenWindow("Menu");
    UiDriver ui(game);
    if (!game.RunStartup()) {
        return 2;
    }
    // The locale is set before the first shot, so the words in the pictures match the locale in
    // the file names.
    game.Resolve<ILocalization>()->SetCurrentLocale(locale);
    ui.WaitFor("AgreementPopup/Accept");
    int faults = 0;
    const auto shoot = [&](const std::string& name) {
        // The first pair is spelled out so that the list has a type to deduce, and the other two
        // convert to it. The window stays at the last shape, so the taps after a shot happen at
        // 900x1200.
        for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {900, 1200}}) {
            Screen::SetSize(width, height);
            game.RunSeconds(0.4);
            const std::string file = locale + "_" + name + "_" + std::to_string(width) + "x" + std::to_string(height);
            ui.Screenshot(folder / (file + ".png"));
            for (const std::string& fault : ui.TextFaults({"Kovar"})) {
                std::printf("%s: %s\n", file.c_str(), fault.c_str());
                // The count runs over all shots, so a text that fails at all three shapes adds
                // three.
                ++faults;
            }
        }
    };
    shoot("agreement");
    ui.Tap("AgreementPopup/Accept");
    game.RunSeconds(2.5);
    LadderModule& ladder = *game.Resolve<ISharedLogic>()->GetModule<LadderModule>();
    const std::vector<const LadderLeagueDef*> leagues = ladder.CurrentLeagues();
    // The rating comes before the prize commands and the ladder shots, which deal with the leagues
    // below this one. The list must hold at least three leagues.
    SharedLogicCommand::LadderModule::AddPlayerRating(leagues[2]->MaxRating);
    // The first league's prize is chosen here by command, B over A, which leaves a passed-up prize
    // for the vault. The second league stays unclaimed, for the taps on Claim and PrizeA below.
    SharedLogicCommand::LadderModule::ChooseLeaguePrize(leagues[0]->Id, leagues[0]->PrizeB);
    game.RunFrames(3);
    shoot("main_menu");

    ui.Tap("MainMenuScreen/Ladder");
    shoot("ladder");
    ui.Tap("LadderScreen/" + leagues[1]->Id + "/Claim");
    shoot("ladder_choose_reward");
    ui.Press(KeyCode::Escape);
    ui.Tap("LadderScreen/" + leagues[1]->Id + "/PrizeA");
    shoot("ladder_hint");
    ui.Press(KeyCode::Escape);
    ui.Tap("LadderScreen/UnlockVault");
    shoot("store_confirmation");
    ui.Tap("GenericMessageBoxScreen/Buttons/A");
    game.RunSeconds(1);
    // The vault gives the case that was passed up, and the case screen comes first.
    while (ui.IsShown("LootboxScreen/Skip")) {
        ui.Tap("LootboxScreen/Skip");
        // The wait lets the screen move on before the loop looks for Skip again, so the number of
        // rewards need not be known here.
        game.RunSeconds(1);
    }
    shoot("ladder_vault_open");
    ui.Press(KeyCode::Escape);
    game.RunSeconds(0.5);

    ui.Tap("MainMenuScreen/Shop");
    shoot("shop");
    ui.Press(KeyCode::Escape);

    ui.Tap("MainMenuScreen/Settings");
    shoot("settings");
    ui.Tap("SettingsScreen/ChangeName");
    shoot("change_name");
    ui.Press(KeyCode::Escape);
    ui.Tap("SettingsScreen/ChooseAvatar");
    shoot("choose_avatar");
    ui.Press(KeyCode::Escape);
    ui.Tap("SettingsScreen/ChooseFlag");
    shoot("choose_flag");
    // The first Escape goes back from the flag choice to the settings, and the second leaves the
    // settings.
    ui.Press(KeyCode::Escape);
    ui.Press(KeyCode::Escape);

    // No tap in this walk leads to this screen, so it is shown directly through the Gui.
    game.Resolve<Gui>()->Show<RateUsScreen>(GuiScreenType::Dialog);
    shoot("rate_us");
    ui.Tap("RateUsScreen/Star3");
    game.RunSeconds(1.5);
    shoot("rate_us_additional");
    ui.Tap("RateUsScreen/Continue");
    shoot("survey");
    ui.Tap("SurveyScreen/Intro/Start");
    ui.Tap("SurveyScreen/Question/Answer4");
    game.RunSeconds(1.2);
    ui.Tap("SurveyScreen/Question/Answer2");
    shoot("survey_question");

    std::printf("%d text faults\n", faults);
    return faults == 0 ? 0 : 1;
}
