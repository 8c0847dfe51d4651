#pragma once

#include "engine/core/geometry.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"

#include <filesystem>

namespace kovar {

/// Cut-out pictures: the main camera is drawn over black and over white, and each pixel's alpha is what the two
/// differ by. An object photographed against an empty background comes out with a clear background.
namespace TransparencyCapture {

/// Alpha from the red channels: 1 where both agree, 0 where one is black and the other white.
float getAlpha(float overBlack, float overWhite);
/// The colour with the black background's darkening divided out; clear where nothing covers the background.
Color getColor(Color overBlack, Color overWhite);
/// Pixel by pixel; the two must be the same size.
Image Combine(const Image& overBlack, const Image& overWhite);

/// The rectangle of a drawn frame, in pixels from its lower left corner, as a picture of its own. What lies outside the
/// frame comes out clear.
Image captureView(const Image& frame, Rect rectangle);
/// The rectangle of the screen, in pixels from its lower left corner. Restores the camera's clear mode and
/// background. Empty without a window or a main camera.
Image capture(Rect rectangle);
Image captureScreenshot();
/// Throws if the file cannot be written; its folder is made if it is missing.
void captureScreenshot(const std::filesystem::path& file);

/// "Projects/screenshots" in the data folder, where the developer tools put their pictures.
std::filesystem::path PicturesFolder();

} // namespace TransparencyCapture

/// F12 saves the screen at twice its size as "screenshot<frame>.png" in the pictures folder.
class ScreenshotTool final : public Component {
private:
    void Update() override;
};

} // namespace kovar
