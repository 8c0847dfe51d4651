#include "bench/frame_bench.h"
#include "content/maps/map_scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "support/windowed_engine.h"

#include <benchmark/benchmark.h>

namespace kovar {
namespace {

/// All that a headless server does before a round can start: the file read and checked, the scene built with its
/// colliders, and the navigation mesh baked.
void MapLoad(benchmark::State& state, const std::string& name) {
    TestEngine engine;
    RegisterMapScenes();
    for (auto _ : state) {
        Scenes::Load(name);
        engine.RunFrames(1);
        benchmark::DoNotOptimize(NavMesh::Surface()->Data());
    }
}

BENCHMARK_CAPTURE(MapLoad, de_oldtown, std::string("de_oldtown"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapLoad, de_port, std::string("de_port"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapLoad, de_station, std::string("de_station"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapLoad, de_newmap, std::string("de_newmap"))->Unit(benchmark::kMillisecond);

/// A frame seen by the overview camera at quality 1, which shows the whole map and its skyline.
void MapFrame(benchmark::State& state, const std::string& name) {
    WindowedEngine engine;
    RegisterMapScenes();
    Scenes::Load(name);
    MeasureDrawnFrames(state, engine, 1, 1);
}

BENCHMARK_CAPTURE(MapFrame, de_oldtown, std::string("de_oldtown"))
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapFrame, de_port, std::string("de_port"))
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapFrame, de_station, std::string("de_station"))
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kovar
