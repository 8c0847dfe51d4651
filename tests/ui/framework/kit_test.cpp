/*
 * Runs the sample screens of the kit through two conditions: headless, where they must build and
 * take hits without fonts or painting, and at several window shapes, where their texts must fit in
 * each sample language. A last test covers how a SpriteAtlas keeps what its maker returned.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/fonts.h"
#include "engine/canvas/sprite_atlas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "support/kit_samples.h"
#include "support/ui_driver.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::HasSubstr;

TEST(KitTest, HeadlessTheSameScreensRunWithNoFontOpenedAndNothingPainted) {
    TestEngine engine;
    // Painting this sprite throws, so the test fails if a headless run tries to paint it.
    const SpritePtr sprite = Sprite::Painted("Never", []() -> Image { throw std::logic_error("Painted headless"); });
    for (const SampleScreen& screen : SampleScreens()) {
        const SceneObject& canvas = ShowOnCanvas([&](kit::Node root) {
            screen.Build(root, SampleLanguages().back());
            root.AddPicture("Picture", sprite);
        });
        engine.RunFrames(2);
        EXPECT_EQ(canvas.GetComponent<Canvas>()->DrawCalls(), 0);
    }
    // Hits still work although nothing was drawn: the middle of the screen finds an element.
    EXPECT_TRUE(Canvas::Raycast(Screen::Size() / 2.0f));
    EXPECT_EQ(Fonts::Current().OpenedCount(), 0);
}

TEST(KitTest, NoTextOverflowsInAnyScriptAtAnyWindowShape) {
    TestEngine engine;
    UiDriver ui(engine);
    for (const SampleScreen& screen : SampleScreens()) {
        for (const SampleWords& words : SampleLanguages()) {
            SceneObject& canvas = ShowOnCanvas([&](kit::Node root) { screen.Build(root, words); });
            for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}, {2560, 1080}}) {
                Screen::SetSize(width, height);
                EXPECT_THAT(ui.TextFaults(), testing::IsEmpty()) << width;
            }
            // Switched off so that its texts don't count in the next round.
            canvas.SetActive(false);
        }
    }
    // Three labels with one fault each show that TextFaults can find them; otherwise the empty
    // results above would prove little.
    ShowOnCanvas([](kit::Node root) {
        root.AddLabel("Key", "MainMenuPlay");
        root.AddLabel("Long", "Much too long for its box").Width(100);
        root.AddLabel("Outside", "Gone").At(kit::Left, {-50, 0});
    });
    EXPECT_THAT(ui.TextFaults(),
                testing::ElementsAre(HasSubstr("leaves"), HasSubstr("overflows"), HasSubstr("like a key")));
}

TEST(KitTest, AnAtlasMakesASpriteOnceAndReportsAMissingOneOnce) {
    TestEngine engine;
    SpriteAtlas::Named("Icons")->AddMaker(
        [](std::string_view name) { return name == "Bomb" ? kit::IconSprite(Icons::Bomb) : nullptr; });
    SpriteAtlas& atlas = *SpriteAtlas::Named("Icons");
    EXPECT_TRUE(atlas.Get("Bomb"));
    EXPECT_EQ(atlas.Get("Bomb"), atlas.Get("Bomb"));
    // The first lookup gives null, so the right side of the || runs too: two lookups, but one
    // logged message.
    EXPECT_FALSE(atlas.Get("Nothing") || atlas.Get("Nothing"));
    EXPECT_EQ(Logged("Nothing"), 1);
}

} // namespace
} // namespace kovar
