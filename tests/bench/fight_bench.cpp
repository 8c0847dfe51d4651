/*
 * Measures drawn frames of a map crowded with animated characters. The benchmark registers its
 * content, loads the map, stands a grid of fighters in front of a spawn point and adds a camera
 * behind them. MeasureDrawnFrames then sets the quality level and does the timing. The load has to
 * come before the spawns are read and the fighters are added, since both use the loaded scene.
 */
#include "bench/frame_bench.h"
#include "content/maps/map_scene.h"
#include "content/models/character_models.h"
#include "content/models/character_rig.h"
#include "content/models/weapon_models.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "match/bots/map_info.h"
#include "support/windowed_engine.h"

#include <benchmark/benchmark.h>

namespace kovar {
namespace {

/// Sixteen dressed, armed and running characters on a map, seen over a shoulder at 1280x720. The CPU time is that
/// of all threads, the software rasteriser's included.
void SixteenFighters(benchmark::State& state) {
    WindowedEngine engine(1280, 720);
    RegisterMapScenes();
    RegisterCharacterModels();
    RegisterWeaponModels();
    Scenes::Load("de_port");
    engine.RunSeconds(1);
    Scenes::FindObject("OverviewCamera")->GetComponent<Camera>()->SetEnabled(false);
    const MapSpawnGroup& spawns = MapInfo::Current()->Description->Markers.Spawns.front();
    const Vec3 at = spawns.Points.front();
    const Quat facing = Euler(0, spawns.Yaw, 0);
    for (int i = 0; i < 16; ++i) {
        SceneObject& root = Scenes::Active().Add("Fighter");
        // Four columns 1.5 apart and rows 4 apart, turned to the spawn's facing: i = 6 is column 2
        // of row 1, so x = 2 * 1.5 - 2 = 1 and z = 3 + 4 = 7.
        root.SetPose(at + facing * Vec3(static_cast<float>(i % 4) * 1.5f - 2, 0, 3 + static_cast<float>(i / 4) * 4),
                     facing);
        const CharacterRig rig = BuildCharacterRig(root, i % 2 == 0 ? "t" : "ct");
        // The periods 2 and 3 differ, so the first four fighters already show all four pairs of
        // character and weapon.
        HoldWeapon(rig, i % 3 == 0 ? "Items/Weapons/weapon_clinker_tiger" : "Items/Weapons/weapon_sorrel_standard");
        rig.Animator->SetFloat("MoveZ", 1);
    }
    SceneObject& eye = Scenes::Active().Add("Eye");
    eye.SetPose(at + facing * Vec3(0.7f, 1.9f, -3), facing * Euler(8, 0, 0));
    eye.Add<Camera>().FieldOfView = 60;
    MeasureDrawnFrames(state, engine, static_cast<int>(state.range(0)), 1);
}
BENCHMARK(SixteenFighters)
    ->ArgName("quality")
    ->DenseRange(0, 1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kovar
