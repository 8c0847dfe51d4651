#include "content/maps/map_scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/scenes.h"
#include "support/test_engine.h"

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

} // namespace
} // namespace kovar
