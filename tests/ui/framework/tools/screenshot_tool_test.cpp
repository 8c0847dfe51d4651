/*
 * Holds F12 down over several frames in a real window and checks that one PNG of twice the
 * window's size is saved.
 */
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/scene/platform.h"
#include "support/windowed_engine.h"
#include "ui/framework/tools/transparency_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kovar {
namespace {

// A default directory_iterator marks the end, so the distance is the number of entries. A folder
// not yet created counts as 0 instead of throwing.
std::size_t FilesIn(const std::filesystem::path& folder) {
    return std::filesystem::exists(folder)
               ? static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}))
               : 0;
}

TEST(ScreenshotToolTest, F12SavesOneDoubleSizeScreenshotHoweverLongItIsHeld) {
    WindowedEngine engine(160, 90);
    Spawn<Camera>();
    Spawn<ScreenshotTool>();
    const std::filesystem::path folder = TransparencyCapture::PicturesFolder();
    // The key goes down once and is released only after five frames; a tool that saved on each
    // held frame would leave five files.
    Input::Post(KeyInput{KeyCode::F12, true});
    engine.RunFrames(5);
    Input::Post(KeyInput{KeyCode::F12, false});
    engine.RunFrames(1);
    // Must stop the test on failure, since the next line reads the folder's first entry.
    ASSERT_EQ(FilesIn(folder), 1U);
    const std::optional<Image> shot = Image::LoadPng(std::filesystem::directory_iterator(folder)->path());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 2 * Screen::Width());
    EXPECT_EQ(shot->Height(), 2 * Screen::Height());
    EXPECT_EQ(Logged("Screenshot "), 1);
}

} // namespace
} // namespace kovar
