#pragma once

#include "engine/render/driver_time.h"
#include "engine/render/screen.h"
#include "support/windowed_engine.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace kovar {

/// The memory of this process that is resident now, in MiB.
inline double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stod(line.substr(6)) / 1024;
        }
    }
    return 0;
}

/// Times whole drawn frames of the scene that stands, at a quality level, after
/// `settleSeconds` undrawn for loading and baking. Reports the draws and triangles of the last frame, the main
/// thread's CPU time a frame outside the graphics driver's drawing, uploading and finishing calls (the frame's own
/// work: the game, animation, culling and sorting), and the memory resident at the end.
inline void MeasureDrawnFrames(benchmark::State& state, WindowedEngine& engine, int quality, double settleSeconds) {
    Screen::SetQualityLevel(quality);
    engine.RunSeconds(settleSeconds);
    Screen::SetDrawing(true);
    engine.RunFrames(3);
    DriverTime::SetMeasuring(true);
    const double driverBefore = DriverTime::Seconds();
    const double cpuBefore = DriverTime::ThreadCpuSeconds();
    for (auto _ : state) {
        engine.RunFrames();
    }
    const double main = DriverTime::ThreadCpuSeconds() - cpuBefore;
    const double outside = main - (DriverTime::Seconds() - driverBefore);
    DriverTime::SetMeasuring(false);
    state.counters["draws"] = Screen::Statistics().SceneDrawCalls;
    state.counters["triangles"] = Screen::Statistics().SceneTriangles;
    state.counters["main_cpu_ms"] = main * 1000 / static_cast<double>(state.iterations());
    state.counters["own_cpu_ms"] = outside * 1000 / static_cast<double>(state.iterations());
    state.counters["resident_MiB"] = ResidentMiB();
}

} // namespace kovar
