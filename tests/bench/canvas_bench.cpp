#include "engine/canvas/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "support/kit_samples.h"
#include "support/windowed_engine.h"

#include <benchmark/benchmark.h>

namespace kovar {
namespace {

/// 300 controls in two lists, all on the screen: with their icons, bars and labels, about 1000 objects.
void BuildCrowdedScreen(kit::Node root) {
    constexpr int rows = 50;
    const kit::Node page = root.AddPage().Row();
    for (const char* name : {"Left", "Right"}) {
        const kit::Node grid = page.AddScrollGrid(name, {90, 54}, 4, 9).Content();
        for (int i = 0; i < rows; ++i) {
            grid.AddButton("Button", std::to_string(i)).Pad(0);
            grid.AddIconButton("Icon", Icons::Trophy).AddBar("Bar", Theme::Accent, 0.5f);
            grid.AddTile("Tile").AddPicture("Picture",
                                            Sprite::Painted("Square", [] { return Image(64, 64, Theme::Good); }));
        }
    }
}

/// A whole frame but for the device's drawing. With the argument 1, one label changes in each.
void CanvasFrameOf300Widgets(benchmark::State& state) {
    WindowedEngine engine;
    Screen::SetDrawing(true);
    SceneObject& canvas = ShowOnCanvas(BuildCrowdedScreen);
    engine.RunFrames(2);
    state.counters["DrawCalls"] = Screen::Statistics().CanvasDrawCalls;
    state.counters["Uploads"] = Screen::Statistics().CanvasUploads;
    Screen::SetDrawing(false);
    Label& label = *canvas.GetComponentInChildren<Label>();
    int frame = 0;
    for ([[maybe_unused]] auto step : state) {
        if (state.range(0) == 1) {
            label.Text = std::to_string(++frame % 100);
        }
        engine.RunFrames();
    }
}
BENCHMARK(CanvasFrameOf300Widgets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kovar
