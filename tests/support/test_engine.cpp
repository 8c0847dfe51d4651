/*
 * Drives an engine by hand on a simulated clock. Each frame moves the clock by FrameSeconds and
 * then steps the engine once, and every longer run is built from such frames.
 */
#include "support/test_engine.h"

namespace kovar {
namespace {

Platform WithDefaults(Platform platform, const std::filesystem::path& dataFolder) {
    if (platform.Version.empty()) {
        platform.Version = "1.0.0";
    }
    if (platform.AssetsFolder.empty()) {
        platform.AssetsFolder = ShippedAssetsFolder();
    }
    if (platform.DataFolder.empty()) {
        platform.DataFolder = dataFolder;
    }
    return platform;
}

} // namespace

TestEngine::TestEngine(Platform platform, std::uint64_t seed)
    : Engine(WithDefaults(std::move(platform), Folder.Path()), Clock, seed, seed) {}

void TestEngine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Clock.Advance(FrameSeconds);
        Step();
    }
}

void TestEngine::RunSeconds(double seconds) {
    // Rounds to whole frames: at 60 frames a second, 0.02 seconds are 1.2 frames, so one runs.
    RunFrames(static_cast<int>(std::lround(seconds / FrameSeconds)));
}

bool TestEngine::RunUntil(const std::function<bool()>& done, double timeout) {
    MakeCurrent();
    // The condition is tested before the clock, so one that already holds runs no frame, and one
    // met by the last frame still counts.
    for (const double end = Clock.Seconds() + timeout; !done(); RunFrames()) {
        if (Clock.Seconds() >= end) {
            return false;
        }
    }
    return true;
}

bool TestEngine::RunInRealTimeUntil(const std::function<bool()>& done, double timeout) {
    SystemClock real;
    // Taken once, so each sleep aims at a fixed point in real time and small delays do not add up.
    const double offset = real.Seconds() - Clock.Seconds();
    return RunUntil(
        [&] {
            real.SleepUntil(Clock.Seconds() + offset);
            return done();
        },
        timeout);
}

} // namespace kovar
