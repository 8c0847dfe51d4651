// The game's screen manager in a real window over the showcase scene: a HUD, and two dialogs stacked on it, for driving
// by hand or with xdotool.
//
//     SDL_VIDEODRIVER=x11 dialog_stack LANGUAGE WIDTH HEIGHT FOLDER
//
// LANGUAGE is en, ru or zh. Once the dialogs are up it prints where their buttons are, in window pixels from the top
// left, and then a line for each answer. F12 saves a picture of the window into FOLDER. It ends once no dialog is left,
// or after two minutes.

#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "support/kit_samples.h"
#include "support/showcase_scene.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/gui.h"

#include <fmt/core.h>

using namespace kovar;

namespace {

const SampleWords* chosenWords = &SampleLanguages().front();

class HudPage : public Component {};

/// The sample HUD without its painted stand-in for a world: the real one is behind it.
void BuildHudPage(SceneObject& root, HudPage&) {
    SampleScreens()[2].Build(kit::Node(root), *chosenWords);
    for (const char* backdrop : {"Ground", "Haze"}) {
        root.FindChild(backdrop)->SetActive(false);
    }
}

/// Saves the window on F12.
class Photographer : public Component {
public:
    std::filesystem::path Folder;

private:
    void Update() override {
        if (Input::WentDown(KeyCode::F12)) {
            const auto file = Folder / fmt::format("{}_{}x{}_{}.png", chosenWords->Locale, Screen::Size().x,
                                                   Screen::Size().y, ++_count);
            Screen::Capture().SavePng(file);
            Say("saved {}", file.string());
        }
    }

    template <class... Args>
    static void Say(fmt::format_string<Args...> format, Args&&... arguments) {
        fmt::print(format, std::forward<Args>(arguments)...);
        fmt::print("\n");
        std::fflush(stdout);
    }

    int _count = 0;
};

void Say(std::string_view line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view language = argc > 1 ? argv[1] : "en";
    for (const SampleWords& words : SampleLanguages()) {
        if (words.Locale == language) {
            chosenWords = &words;
        }
    }
    const SampleWords& words = *chosenWords;
    const int width = argc > 3 ? std::stoi(argv[2]) : 1280;
    const int height = argc > 3 ? std::stoi(argv[3]) : 720;
    const std::filesystem::path folder = argc > 4 ? argv[4] : ".";

    TestApplication game({.Windowed = true});
    if (!game.RunStartup()) {
        return 1;
    }
    Screen::SetSize(width, height);
    Screen::SetDrawing(true);
    BuildShowcase();
    Spawn<Photographer>([&](Photographer& made) { made.Folder = folder; });
    UiDriver ui(game);

    const Handle<Gui> gui = game.Resolve<Gui>().Get();
    RegisterScreen(BuildHudPage);
    gui->Show<HudPage>(GuiScreenType::InBattleScreen);
    GenericMessageBoxScreen::Show({.Caption = words.Leave,
                                   .Description = words.Warning,
                                   .Icon = "question",
                                   .ButtonALabel = words.Leave,
                                   .ButtonBLabel = words.Cancel,
                                   .ButtonAAction = [] { Say("answered first A"); },
                                   .ButtonBAction = [] { Say("answered first B"); }});
    const Handle<MessageBoxScreen> box = gui->Show<MessageBoxScreen>(GuiScreenType::Dialog);
    box->Setup(
        words.Settings, words.Season, words.Battle, [] { Say("answered second A"); }, MessageBoxButtonOptions::Green,
        words.Cancel, [] { Say("answered second B"); }, MessageBoxButtonOptions::Red, nullptr, true);
    (void)game.RunInRealTimeUntil([] { return false; }, 1);

    for (const char* button : {"GenericMessageBoxScreen/Buttons/A", "GenericMessageBoxScreen/Buttons/B",
                               "MessageBoxScreen/Buttons/A", "MessageBoxScreen/Buttons/B"}) {
        const Vec2 point = ui.PointOf(button);
        fmt::print("{} at {} {}\n", button, static_cast<int>(point.x), static_cast<int>(Screen::Size().y - point.y));
    }
    Say("ready");
    const bool answered = game.RunInRealTimeUntil([&] { return !gui->AnyVisibleDialog(); }, 120);
    Say(box ? "the box is still up" : "the box is closed");
    (void)game.RunInRealTimeUntil([] { return false; }, 2);
    Say(answered ? "no dialog is left" : "timed out");
    return answered ? 0 : 1;
}
