// kit_gallery FOLDER: draws the sample screens of the kit at three window shapes in three scripts.

#include "engine/render/screen.h"
#include "support/kit_samples.h"
#include "support/ui_driver.h"
#include "support/windowed_engine.h"

#include <fmt/core.h>

// Every window size is combined with every language and every sample screen, each built on a fresh
// canvas, captured and removed again.
int main(int count, char** arguments) {
    using namespace kovar;
    const std::filesystem::path folder = count > 1 ? arguments[1] : "kit_gallery_pictures";
    WindowedEngine engine;
    UiDriver ui(engine);
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        for (const SampleWords& words : SampleLanguages()) {
            for (const SampleScreen& screen : SampleScreens()) {
                SceneObject& canvas = ShowOnCanvas([&](kit::Node root) { screen.Build(root, words); });
                const auto shoot = [&](std::string_view name) {
                    // The width alone tells the window shapes apart, as the three differ in it.
                    ui.Screenshot(folder / fmt::format("{}_{}_{}.png", name, words.Locale, width));
                };
                shoot(screen.Name);
                // Only a screen with a text field gets the two further pictures, taken after
                // typing and after opening the list.
                if (ui.IsShown("Field")) {
                    ui.Enter("Field", words.Warning);
                    shoot("typing");
                    ui.Tap("Language");
                    shoot("dropdown");
                }
                // The old canvas goes, and frames run, before the next screen is built.
                Destroy(canvas);
                engine.RunFrames();
            }
        }
    }
}
