#pragma once

#include "engine/render/screen.h"
#include "support/windowed_engine.h"

#include <benchmark/benchmark.h>

namespace kovar {

/// Times whole drawn frames of the scene that stands, at a quality level, after
/// `settleSeconds` undrawn for loading and baking. Reports the draws and triangles of the last frame.
inline void MeasureDrawnFrames(benchmark::State& state, WindowedEngine& engine, int quality, double settleSeconds) {
    Screen::SetQualityLevel(quality);
    engine.RunSeconds(settleSeconds);
    Screen::SetDrawing(true);
    engine.RunFrames(3);
    for (auto _ : state) {
        engine.RunFrames();
    }
    state.counters["draws"] = Screen::Statistics().SceneDrawCalls;
    state.counters["triangles"] = Screen::Statistics().SceneTriangles;
}

} // namespace kovar
