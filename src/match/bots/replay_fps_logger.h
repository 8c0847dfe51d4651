#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kovar {

namespace DuskHarbor {
class FPSRizuruv;
}
class ReplayPlayer;

/// Samples the frame rate once a second of game time while a recording plays, and when it has played writes the
/// samples to "fps.csv" in the data folder: whole numbers, 5 to 255, one a line, with CR LF between them.
class ReplayFPSLogger final : public Component {
public:
    Handle<DuskHarbor::FPSRizuruv> fpsRizuruv;
    Handle<ReplayPlayer> replayPlayer;

    static std::filesystem::path FpsPath();
    const std::vector<std::uint8_t>& Samples() const { return fps; }

private:
    void Wake() override;
    void Started();
    void Finished();
    Routine Sample();

    std::vector<std::uint8_t> fps;
    RoutineHandle _routine;
};

} // namespace kovar
