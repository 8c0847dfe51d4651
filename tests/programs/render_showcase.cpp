// Draws the showcase scene at each quality level, with the image effects, and a sheet of the generated surfaces.
//
//     render_showcase FOLDER

#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "engine/render/surfaces.h"
#include "engine/scene/scenes.h"
#include "support/showcase_scene.h"
#include "support/windowed_engine.h"

using namespace kovar;

namespace {

// Needs the showcase built, since it looks up the object named Figure in the scene.
Image SurfaceSheet() {
    constexpr int cell = 256;
    constexpr int columns = 6;
    constexpr int count = static_cast<int>(Surface::Count);
    // The extra row makes room for the figure at index count. With 12 surfaces it would open a
    // third row; with 11 it would take the last cell of the second.
    Image sheet(cell * columns, cell * (count / columns + 1), Color::Hex(0x18212C));
    const auto put = [&](int index, const Image& image) {
        sheet.Overlay(image, index % columns * cell, index / columns * cell);
    };
    for (int surface = 0; surface < count; ++surface) {
        put(surface, PaintSurface(static_cast<Surface>(surface)));
    }
    put(count, RenderPicture(*Scenes::FindObject("Figure"), {.Width = cell, .Height = cell, .Yaw = 220}));
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    WindowedEngine engine;
    SceneObject& eye = BuildShowcase().Object();
    engine.RunSeconds(2);
    for (const int quality : {0, 1, 2}) {
        Screen::SetQualityLevel(quality);
        Screen::Capture().SavePng(folder / fmt::format("quality{}.png", quality));
    }
    // The loop ends at level 2, so the level is set again for the pictures that follow.
    Screen::SetQualityLevel(1);
    eye.SetPose({-12, 2, 20}, Euler(-10, 135, 0));
    Screen::Capture().SavePng(folder / "into_the_sun.png");

    eye.SetPose({1.5f, 1.4f, -0.5f}, Euler(5, 215, 0));
    // The effects stay on the eye and add up: depth_of_field.png has this one alone, and blur.png
    // has both.
    eye.Add<DepthOfField>().FocusDistance = 3;
    Screen::Capture().SavePng(folder / "depth_of_field.png");
    eye.Add<BlurEffect>();
    Screen::Capture().SavePng(folder / "blur.png");
    SurfaceSheet().SavePng(folder / "surfaces.png");
}
