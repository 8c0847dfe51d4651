/*
 * Takes pictures with a clear background by drawing the main camera over black and over white and
 * working out each pixel's alpha from how far the two differ. capture lends the camera both
 * backgrounds, cuts the same rectangle out of each frame and hands the pair to Combine, which asks
 * getColor for the pixels. Saving to a file comes last and throws when there is no picture.
 * ScreenshotTool shares only the folder: its picture comes from Screen, and failures go to the
 * console.
 */
#include "ui/framework/tools/transparency_capture.h"

#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/platform.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace kovar {
namespace TransparencyCapture {

float getAlpha(float overBlack, float overWhite) {
    // Over black a channel shows c * a, over white c * a + 1 - a, so this sum leaves a: 0.3 and
    // 0.8 give 0.5.
    return overBlack + 1 - overWhite;
}

Color getColor(Color overBlack, Color overWhite) {
    const float alpha = std::clamp(getAlpha(overBlack.R, overWhite.R), 0.f, 1.f);
    // Leaves before the lambda below could divide by zero.
    if (alpha <= 0) {
        return Colors::Clear;
    }
    const auto divided = [alpha](float channel) { return std::clamp(channel / alpha, 0.f, 1.f); };
    return {divided(overBlack.R), divided(overBlack.G), divided(overBlack.B), alpha};
}

Image Combine(const Image& overBlack, const Image& overWhite) {
    if (overBlack.Width() != overWhite.Width() || overBlack.Height() != overWhite.Height()) {
        throw std::invalid_argument("The two pictures differ in size");
    }
    Image result = overWhite;
    for (int x = 0; x < result.Width(); ++x) {
        for (int y = 0; y < result.Height(); ++y) {
            const Color32 black = overBlack.At(x, y);
            // A wholly zero pixel lies outside the frame, clear in both pictures, and keeps its
            // copy from overWhite. getAlpha would make it 0 + 1 - 0 = 1, opaque black.
            if (black != Color32(0, 0, 0, 0)) {
                result.At(x, y) = getColor(black.ToColor(), overWhite.At(x, y).ToColor());
            }
        }
    }
    return result;
}

Image captureView(const Image& frame, Rect rectangle) {
    const auto x = static_cast<int>(std::round(rectangle.Min.x));
    const auto y = static_cast<int>(std::round(rectangle.Min.y));
    const auto w = std::max(0, static_cast<int>(std::round(rectangle.Width())));
    const auto h = std::max(0, static_cast<int>(std::round(rectangle.Height())));
    return frame.Cropped(x, y, w, h);
}

Image capture(Rect rectangle) {
    const Handle<Camera> camera = Camera::Main();
    if (!camera || !Screen::HasWindow()) {
        return {};
    }
    const ClearMode clear = camera->Clear;
    const Color background = camera->BackgroundColor;
    const int width = Screen::Width();
    const int height = Screen::Height();
    camera->Clear = ClearMode::SolidColor;
    camera->BackgroundColor = Colors::Black;
    const Image overBlack = camera->Render(width, height);
    camera->BackgroundColor = Colors::White;
    const Image overWhite = camera->Render(width, height);
    // Put back before the empty check, so that both returns below leave the camera as it was.
    camera->Clear = clear;
    camera->BackgroundColor = background;
    if (overBlack.IsEmpty() || overWhite.IsEmpty()) {
        return {};
    }
    return Combine(captureView(overBlack, rectangle), captureView(overWhite, rectangle));
}

Image captureScreenshot() {
    return capture({{0, 0}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}});
}

void captureScreenshot(const std::filesystem::path& file) {
    const Image picture = captureScreenshot();
    if (picture.IsEmpty()) {
        throw std::runtime_error("Nothing to capture: no window or no main camera");
    }
    // A bare file name has no folder to make.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    picture.SavePng(file);
}

std::filesystem::path PicturesFolder() {
    return Platform::Current().DataFolder / "Projects" / "screenshots";
}

} // namespace TransparencyCapture

void ScreenshotTool::Update() {
    if (!Input::WentDown(KeyCode::F12)) {
        return;
    }
    const std::filesystem::path file =
        TransparencyCapture::PicturesFolder() / fmt::format("screenshot{}.png", Time::FrameCount());
    // A failed save ends as a console line, so it does not escape from Update.
    try {
        const Image picture = Screen::Capture(2);
        if (picture.IsEmpty()) {
            throw std::runtime_error("no window");
        }
        std::filesystem::create_directories(file.parent_path());
        picture.SavePng(file);
        Console::Info("Screenshot {}", file.string());
    } catch (const std::exception& error) {
        Console::Error("Screenshot {}: {}", file.string(), error.what());
    }
}

} // namespace kovar
