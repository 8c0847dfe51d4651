#pragma once

#include "support/test_engine.h"
#include "support/ui_driver.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kovar {

/// Screenshots at the three window shapes that every screen is looked at in (1280x720, 1920x1080 and 900x1200), and a
/// count of the text faults in them, printed as they are found.
class ShapeShots {
public:
    /// `shown` is the engine whose screen is taken; `run` lets so many seconds pass, in it and in whatever it plays
    /// with. `allowed` are texts that only look like faults, as for TextFaults.
    ShapeShots(UiDriver& ui, TestEngine& shown, std::filesystem::path folder, std::function<void(double seconds)> run,
               std::vector<std::string> allowed = {});

    /// Saves "<name>_<width>x<height>.png": at the first shape after `settle` seconds, at the others after `then`.
    void Shoot(const std::string& name, double settle = 0.4, double then = 0.4);
    int Faults() const { return _faults; }

private:
    UiDriver& _ui;
    TestEngine& _shown;
    std::filesystem::path _folder;
    std::function<void(double)> _run;
    std::vector<std::string> _allowed;
    int _faults = 0;
};

} // namespace kovar
