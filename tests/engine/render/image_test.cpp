/*
 * Round trips an image through a PNG on disk, hands the decoder bad input and checks blending at
 * transparent borders.
 */
#include "engine/render/image.h"
#include "support/folders.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(Image, SurvivesPngAndRefusesBadFiles) {
    Image image(3, 2, Color32(10, 20, 30, 40));
    image.At(2, 0) = Colors::Red;
    const TemporaryFolder folder;
    image.SavePng(folder.Path() / "a.png");
    EXPECT_TRUE(std::ranges::equal(Image::LoadPng(folder.Path() / "a.png").value().Pixels(), image.Pixels()));

    EXPECT_THROW(image.SavePng(folder.Path() / "missing/a.png"), std::runtime_error);
    EXPECT_FALSE(Image::LoadPng(folder.Path()));
    Bytes huge = image.EncodePng();
    // Byte 17 belongs to the header's big-endian width, so 3 becomes 65539.
    huge[17] = 1;
    EXPECT_FALSE(Image::DecodePng(huge));
}

TEST(Image, ClearPixelsDoNotDarkenEdges) {
    Image image(2, 2);
    image.Paste(Image(5, 5, Colors::Red), 1, -2);
    // Only the right column is red: alpha averages to 128 while the colour stays 255.
    EXPECT_EQ(image.Resized(1, 1).At(0, 0), Color32(255, 0, 0, 128));
}

} // namespace
} // namespace kovar
