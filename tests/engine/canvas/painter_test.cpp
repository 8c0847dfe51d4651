/*
 * Draws pictures, clipped windows and labels on a 400 by 400 canvas and checks the captured
 * pixels. A test changes the nodes under the shared root, then Shoot runs frames and captures the
 * screen, and LitAt reduces that capture to one red-or-not flag per point. Most checks therefore
 * depend on a few sample points and not on whole images. The text test instead compares full
 * captures and reads the draw and upload counts of the frames just run.
 */
#include "engine/canvas/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "support/kit_samples.h"
#include "support/windowed_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using kit::Node;
using testing::ElementsAre;

/// A canvas unit is a pixel of a 400 by 400 screen, which is black where nothing is drawn.
class CanvasPaintTest : public testing::Test, public WindowedEngine {
protected:
    // The engine is a base class, so it exists before the root node is shown on its canvas.
    CanvasPaintTest()
        : WindowedEngine(400, 400), _root(ShowOnCanvas([](Node root) { root.AddBox("Ground", Colors::Black, 0); })) {
        _root.Get<CanvasScaler>().ScaleMode = CanvasScaleMode::ConstantPixelSize;
    }

    // Frames must run first, or the capture would miss the changes made since the last one.
    Image Shoot() {
        RunFrames();
        return Screen::Capture();
    }

    /// Whether there is red at each point.
    std::vector<bool> LitAt(std::initializer_list<std::pair<int, int>> points) {
        const Image shot = Shoot();
        std::vector<bool> lit;
        for (const auto& [x, y] : points) {
            lit.push_back(shot.At(x, y).R > 200);
        }
        return lit;
    }

    Node _root;
};

TEST_F(CanvasPaintTest, FillsShowTheRightQuartersAsTheirFieldsChange) {
    // The reference stays in use for the whole test, so each check below repaints the same
    // picture.
    auto& image =
        _root.AddPicture("Disc", Sprite::Painted("Red", [] { return Image(8, 8, Colors::Red); })).Get<ImageView>();
    const auto quarters = [&](FillMethod method, float amount) {
        image.Fill = method;
        image.FillAmount = amount;
        // Clockwise from the upper right quarter: y grows upwards, so 300, 300 is upper right and
        // 300, 100 lower right.
        return LitAt({{300, 300}, {300, 100}, {100, 100}, {100, 300}});
    };
    EXPECT_THAT(quarters(FillMethod::Clockwise, 0.25f), ElementsAre(true, false, false, false));
    // Three quarters of a clockwise turn from the top leave only the upper left, the last point,
    // dark.
    EXPECT_THAT(quarters(FillMethod::Clockwise, 0.75f), ElementsAre(true, true, true, false));
    EXPECT_THAT(quarters(FillMethod::Anticlockwise, 0.75f), ElementsAre(false, true, true, true));
    EXPECT_THAT(quarters(FillMethod::FromLeft, 0.5f), ElementsAre(false, false, true, true));
    EXPECT_THAT(quarters(FillMethod::FromTop, 0.5f), ElementsAre(true, false, false, true));
    // An amount that is not a number must leave the picture empty.
    EXPECT_THAT(quarters(FillMethod::FromTop, NAN), testing::Each(false));
}

TEST_F(CanvasPaintTest, ANineSliceKeepsItsBorderAndARoundMaskItsCircle) {
    Image frame(30, 30, Colors::Red);
    // Leaves a red border 10 pixels wide around a black middle, matching the border of 10 given to
    // the sprite.
    frame.Paste(Image(10, 10, Colors::Black), 10, 10);
    const Node window = _root.Add("Window");
    window.AddPicture("Frame", Sprite::Painted("Frame", [frame] { return frame; }, 10));
    // Stretched evenly from 30 to 400 pixels, the border would be about 133 wide and 40, 200 would
    // be red. Sliced, it stays 10 wide and that point is black.
    EXPECT_THAT(LitAt({{5, 5}, {5, 200}, {40, 200}}), ElementsAre(true, true, false));
    window.Clip(Shape::Round);
    // The circle has radius 200 around 200, 200. The corner point is about 276 away and is cut
    // off, while 5, 200 is 195 away and stays.
    EXPECT_THAT(LitAt({{5, 5}, {5, 200}, {40, 200}}), ElementsAre(false, true, false));
}

TEST_F(CanvasPaintTest, TextLooksTheSameAfterTheAtlasHasFilledUpAndIsOneDrawCall) {
    // Mixes three scripts with a byte that is not valid UTF-8, which must be drawn the same way
    // both times.
    _root.AddLabel("Text", "Aя名\xFF");
    const Image before = Shoot();
    // Guards the later comparison: two blank captures would be equal too.
    EXPECT_GT(std::ranges::count_if(before.Pixels(), [](Color32 pixel) { return pixel.R > 128; }), 200);

    const Node flood = _root.AddLabel("Flood", "WM@ЖЩ名字");
    flood.Get<Label>().MinScale = 1;
    flood.Get<Label>().Ellipsis = false;
    // Seven large characters in twelve sizes make 84 different glyphs. Frames run at each size so
    // that each is really drawn.
    for (float size = 380; size < 392; ++size) {
        flood.FontSize(size);
        RunFrames();
    }
    // Hidden before the second capture, so that only the first label can show up in the
    // comparison.
    flood.Hidden();
    EXPECT_TRUE(std::ranges::equal(before.Pixels(), Shoot().Pixels()));
    EXPECT_EQ(Screen::Statistics().CanvasDrawCalls, 1);
    // Nothing has changed since the last capture, so these frames must upload nothing.
    Shoot();
    EXPECT_EQ(Screen::Statistics().CanvasUploads, 0);
}

} // namespace
} // namespace kovar
