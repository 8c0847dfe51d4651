/*
 * Collects frame rates in a routine that runs between the replay player's started and finished
 * events, then writes them out in one go. The samples stay in memory until the end, so a run that
 * never finishes leaves no file.
 */
#include "match/bots/replay_fps_logger.h"

#include "engine/core/console.h"
#include "engine/io/files.h"
#include "engine/scene/platform.h"
#include "foundation/helpers/fps_rizuruv.h"
#include "match/bots/replay_player.h"

#include <algorithm>

namespace kovar {

std::filesystem::path ReplayFPSLogger::FpsPath() {
    return Platform::Current().DataFolder.string() + "/fps.csv";
}

void ReplayFPSLogger::Wake() {
    if (replayPlayer) {
        replayPlayer->OnPlayStarted.Subscribe(this, &ReplayFPSLogger::Started);
        replayPlayer->OnPlayFinished.Subscribe(this, &ReplayFPSLogger::Finished);
    }
}

void ReplayFPSLogger::Started() {
    // A replay restarted midway must end the old routine first, or two would sample into one list.
    _routine.Stop();
    fps.clear();
    _routine = StartRoutine(Sample());
}

void ReplayFPSLogger::Finished() {
    _routine.Stop();
    std::string text;
    for (std::size_t i = 0; i < fps.size(); ++i) {
        // The separator goes before all but the first value, so 60 and 58 become "60", CR LF, "58"
        // with no line end after.
        text += (i ? "\r\n" : "") + std::to_string(fps[i]);
    }
    try {
        Files::WriteAtomically(FpsPath(), text);
    } catch (const std::exception& error) {
        Console::Error("fps.csv: {}", error.what());
    }
    fps.clear();
}

Routine ReplayFPSLogger::Sample() {
    for (;;) {
        const int rate = fpsRizuruv ? fpsRizuruv->AvgFps() : 0;
        // The clamp keeps the value within a byte: 300 is stored as 255, and a missing counter,
        // read as 0, as 5.
        fps.push_back(static_cast<std::uint8_t>(std::clamp(rate, 5, 255)));
        co_await WaitSeconds{1};
    }
}

} // namespace kovar
