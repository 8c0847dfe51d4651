/*
 * Checks where the canvas puts things, to the pixel, and how text is broken into lines. The box
 * tests build a small tree, run a frame so that it's laid out, and compare screen edges; after a
 * change a further frame is run where children have to be arranged again. The text tests call the
 * shaping and fitting functions directly and need no canvas.
 */
#include "engine/canvas/fonts.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text_layout.h"
#include "engine/core/utf8.h"
#include "engine/render/screen.h"
#include "support/kit_samples.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using kit::Node;
using testing::ElementsAre;

/// At this size a canvas unit is a pixel.
class CanvasLayoutTest : public testing::Test, public TestEngine {
protected:
    CanvasLayoutTest() { Screen::SetSize(1920, 1080); }

    Node Show(const std::function<void(Node)>& build) {
        const Node root(ShowOnCanvas(build));
        RunFrames();
        return root;
    }

    // Left, bottom, right and top in pixels, with y counted upwards from the bottom of the window.
    static std::array<int, 4> Edges(Node node) {
        const Rect rect = node.Transform().ScreenRect();
        return {RoundToInt(rect.Min.x), RoundToInt(rect.Min.y), RoundToInt(rect.Max.x), RoundToInt(rect.Max.y)};
    }

    // Gives back the text of each fitted line, so a test sees what was dropped, replaced or cut.
    static std::vector<std::string> Lines(std::string_view text, const TextFit& fit) {
        std::vector<std::string> lines;
        for (const TextLine& line : FitText(ShapeText(text, {.RichText = true}), fit).Lines) {
            std::u32string codes;
            std::ranges::transform(line.Letters, std::back_inserter(codes), &Letter::Code);
            lines.push_back(Utf8::Encode(codes));
        }
        return lines;
    }
};

TEST_F(CanvasLayoutTest, AnchorsFollowTheWindowAlsoAfterAPositionWasWrittenDirectly) {
    const Node root = Show([](Node canvas) { canvas.Add("Box").At(kit::TopRight, {20, 10}).Size(100, 50); });
    EXPECT_THAT(Edges(root["Box"]), ElementsAre(1800, 1020, 1900, 1070));

    root["Box"].Object().SetPosition({1820, 980, 0});
    // The position is kept as a distance from the anchored corner: 1820 - 1920 and 980 - 1080 are
    // both -100.
    EXPECT_EQ(root["Box"].Transform().AnchoredPosition(), Vec2(-100));
    Screen::SetSize(960, 720);
    // At half a pixel a unit, the canvas stays 1920 wide and becomes 1440 high. The box keeps its
    // 100 units from the corner, now 50 pixels.
    EXPECT_EQ(root.Transform().Size(), Vec2(1920, 1440));
    EXPECT_THAT(Edges(root["Box"]), ElementsAre(860, 645, 910, 670));
}

TEST_F(CanvasLayoutTest, ARowSharesItsSpareRoomAndClosesUpWhenAChildIsHidden) {
    const Node row = Show([](Node canvas) {
        const Node line = canvas.AddRow("Row", 10).At(kit::BottomLeft).Size(540, 100).Pad(10);
        line.Add("Fixed").Size(100, 40);
        line.Add("One");
        line.Add("Three").Grow(3);
        line.Add("Badge").Float();
    })["Row"];
    // Inside the padding are 520 units; less two gaps and the fixed 100, 400 are spare, shared 1
    // to 3 as 100 and 300. The floating badge takes neither room nor a gap.
    EXPECT_THAT(Edges(row["Fixed"]), ElementsAre(10, 30, 110, 70));
    EXPECT_THAT(Edges(row["One"]), ElementsAre(120, 10, 220, 90));
    EXPECT_THAT(Edges(row["Three"]), ElementsAre(230, 10, 530, 90));
    row["Fixed"].Hidden();
    row["Three"].Hidden();
    RunFrames();
    EXPECT_THAT(Edges(row["One"]), ElementsAre(10, 10, 530, 90));
}

TEST_F(CanvasLayoutTest, AHuggingColumnGrowsWithWrappedTextAndAGridInTheSameFrame) {
    const Node column = Show([](Node canvas) {
        const Node line = canvas.AddColumn("Column", 0).At(kit::TopLeft).Width(210);
        line.AddLabel("Text", "short", {.Size = 50}).Wrap();
        const Node grid = line.Add("Grid").Grid({100, 30}, 10).HugHeight();
        for (const char* name : {"A", "B", "C"}) {
            grid.Add(name);
        }
    })["Column"];
    // One line of text is 60 high. Two cells and a gap fill the 210 exactly, so three cells make
    // two rows: 30 + 10 + 30 = 70.
    EXPECT_FLOAT_EQ(column.Transform().Size().y, 60 + 70);
    column["Text"].Get<Label>().Text = "three short lines";
    RunFrames();
    EXPECT_FLOAT_EQ(column.Transform().Size().y, 180 + 70);
    EXPECT_THAT(Edges(column["Grid/C"]), ElementsAre(0, 830, 100, 860));
}

TEST_F(CanvasLayoutTest, TextBreaksShrinksAndIsCutShort) {
    // Headless, a letter is 5.5 wide at this size and an ideograph 10.
    const TextFit box{.Box = {40, 100}, .FontSize = 10, .Wrap = true};
    // Seven letters take 38.5 of the 40, an eighth would not fit, and an empty line is kept.
    EXPECT_THAT(Lines("one two three\n\nfour", box), ElementsAre("one two", "three", "", "four"));
    EXPECT_THAT(Lines("abcdefghij", box), ElementsAre("abcdefg", "hij"));
    // Four ideographs would fit, but a full stop may not begin a line, so it takes the one before
    // it along.
    EXPECT_THAT(Lines("一二三四。五", box), ElementsAre("一二三", "四。五"));
    EXPECT_THAT(Lines("<color=#FF0000>a</color><b>b<i>\xFF", box), ElementsAre("ab<i>\uFFFD"));
    // Ten letters are 55 wide and the box has room for one line, so the text shrinks to fit; 0.6
    // would make it 33.
    EXPECT_THAT(Lines("abcdefghij", {.Box = {40, 12}, .FontSize = 10, .MinScale = 0.6f, .Wrap = true}),
                ElementsAre("abcdefghij"));
    EXPECT_THAT(Lines("abcdefghij", {.Box = {40, 12}, .FontSize = 10, .Ellipsis = true}), ElementsAre("abcdef…"));
}

TEST_F(CanvasLayoutTest, ColourTagsNestAndAreInertInPlainText) {
    const auto letters =
        ShapeText("<color=red>a<color=#00FF0000>b</color>c</color></color>d", {.UpperCase = true, .RichText = true});
    // The surplus closing tag is swallowed, and the last letter has no colour of its own.
    ASSERT_EQ(letters.size(), 4u);
    EXPECT_EQ(letters[0].Ink, Colors::Red);
    EXPECT_EQ(letters[1].Ink, Colors::Green.WithAlpha(0));
    EXPECT_EQ(letters[2].Ink, Colors::Red);
    EXPECT_FALSE(letters[3].Ink);
    EXPECT_EQ(ShapeText("<b>a", {}).size(), 4u);
}

} // namespace
} // namespace kovar
