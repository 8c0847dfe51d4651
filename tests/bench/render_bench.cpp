#include "bench/frame_bench.h"
#include "engine/render/screen.h"
#include "support/showcase_scene.h"
#include "support/windowed_engine.h"

#include <benchmark/benchmark.h>

namespace kovar {
namespace {

/// The CPU time is that of all threads, the software rasteriser's included.
void ShowcaseFrame(benchmark::State& state) {
    WindowedEngine engine;
    BuildShowcase();
    MeasureDrawnFrames(state, engine, static_cast<int>(state.range(0)), 2);
}
BENCHMARK(ShowcaseFrame)
    ->ArgName("quality")
    ->DenseRange(0, 2)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// Batching, painting, baking and compiling: the pause when scenery first appears.
void ShowcaseFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        WindowedEngine engine;
        BuildShowcase();
        Screen::SetDrawing(true);
        state.ResumeTiming();
        engine.RunFrames();
    }
}
BENCHMARK(ShowcaseFirstFrame)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kovar
