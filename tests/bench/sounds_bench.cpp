#include "content/sounds/menu_music.h"
#include "engine/audio/sound_library.h"
#include "support/test_engine.h"

#include <benchmark/benchmark.h>

namespace kovar {
namespace {

/// Making the menu's loop, both channels, as the sample bank does off the main thread.
void MenuLoopRender(benchmark::State& state) {
    TestEngine engine;
    RegisterMenuMusic();
    const std::shared_ptr<const SoundGroup> track = SoundLibrary::Find(SoundLibrary::FindPlaylist("menu").at(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(track->Render(0));
    }
}

} // namespace

BENCHMARK(MenuLoopRender)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace kovar
