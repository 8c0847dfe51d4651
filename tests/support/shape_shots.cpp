/*
 * Takes the same screen at three sizes, saving a picture and printing the text faults at each.
 * Faults add up over all calls of Shoot.
 */
#include "support/shape_shots.h"

#include "engine/render/screen.h"

#include <cstdio>

namespace kovar {

ShapeShots::ShapeShots(UiDriver& ui, TestEngine& shown, std::filesystem::path folder, std::function<void(double)> run,
                       std::vector<std::string> allowed)
    : _ui(ui), _shown(shown), _folder(std::move(folder)), _run(std::move(run)), _allowed(std::move(allowed)) {}

void ShapeShots::Shoot(const std::string& name, double settle, double then) {
    double wait = settle;
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {900, 1200}}) {
        // Repeated for each shape, as the run before may have left another engine current.
        _shown.MakeCurrent();
        Screen::SetSize(width, height);
        _run(wait);
        // Shoot("a", 2, 0.5) thus waits 2, 0.5 and 0.5 seconds, each time after the resize.
        wait = then;
        const std::string file = name + "_" + std::to_string(width) + "x" + std::to_string(height);
        _ui.Screenshot(_folder / (file + ".png"));
        for (const std::string& fault : _ui.TextFaults(_allowed)) {
            std::printf("%s: %s\n", file.c_str(), fault.c_str());
            ++_faults;
        }
    }
}

} // namespace kovar
