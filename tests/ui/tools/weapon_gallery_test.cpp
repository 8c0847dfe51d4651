/*
 * Covers three tools for weapon pictures: combining two captures into one with transparency,
 * browsing and saving a gallery, and generating weapon objects from definitions. The gallery tests
 * share a fixture in which the capture controller works through the browser, so a selection made
 * by the controller moves the browser too. Saving runs as a routine, so those tests advance the
 * engine until it ends before they look at the final state.
 */
#include "engine/scene/platform.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "sharedlogic/definitions/definitions.h"
#include "support/shipped_definitions.h"
#include "support/test_engine.h"
#include "ui/tools/transparency_capture.h"
#include "ui/tools/weapon_gallery.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

// Whatever the background adds shows up as the difference between the two pictures. For the
// half-covering white that is 255 - 128 = 127, so alpha is 255 - 127 = 128, and the colour over
// black divided by that coverage is 128 * 255 / 128 = 255.
TEST(TransparencyCaptureTest, AlphaAndColourComeFromThePictureOverBlackAndOverWhite) {
    struct Case {
        Color32 OverBlack, OverWhite, Expected;
    };
    const Case cases[] = {
        {{255, 0, 0}, {255, 0, 0}, {255, 0, 0, 255}},             // opaque red
        {{0, 0, 0}, {255, 255, 255}, {0, 0, 0, 0}},               // background alone
        {{128, 128, 128}, {255, 255, 255}, {255, 255, 255, 128}}, // half-covering white
        {{64, 32, 0}, {64, 32, 0}, {64, 32, 0, 255}},             // opaque dark brown
        {{0, 0, 0, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},       // nothing drawn over black: kept as it was over white
    };
    // Each case is one pixel of a one-row picture, so the index printed on a failure is the index
    // of the case.
    Image black(static_cast<int>(std::size(cases)), 1);
    Image white(static_cast<int>(std::size(cases)), 1);
    for (int i = 0; i < black.Width(); ++i) {
        black.At(i, 0) = cases[i].OverBlack;
        white.At(i, 0) = cases[i].OverWhite;
    }
    const Image cut = TransparencyCapture::Combine(black, white);
    for (int i = 0; i < cut.Width(); ++i) {
        const Color32 got = cut.At(i, 0);
        const Color32 want = cases[i].Expected;
        // A difference of one step is accepted for rounding.
        EXPECT_NEAR(got.R, want.R, 1) << i;
        EXPECT_NEAR(got.G, want.G, 1) << i;
        EXPECT_NEAR(got.B, want.B, 1) << i;
        EXPECT_NEAR(got.A, want.A, 1) << i;
    }
    // Pictures of different sizes are refused with an exception, as their pixels cannot be paired.
    EXPECT_ANY_THROW(TransparencyCapture::Combine(Image(2, 1), Image(1, 1)));
}

// A scene with the given number of items, a browser over them and a capture controller bound to
// that browser. The engine is the first member, so it exists before the objects are made and is
// destroyed after the handles.
struct Gallery {
    TestEngine Engine;
    Handle<WeaponGalleryBrowser> Browser;
    Handle<WeaponGalleryCaptureController> Capture;

    explicit Gallery(int items) {
        Instantiate([&](SceneObject& root) {
            SceneObject& group = root.AddChild("Weapons");
            for (int i = 0; i < items; ++i) {
                group.AddChild("item" + std::to_string(i));
            }
            auto& browser = root.Add<WeaponGalleryBrowser>();
            browser.groupTransform = group;
            Browser = browser;
            auto& capture = root.Add<WeaponGalleryCaptureController>();
            capture.browser = browser;
            Capture = capture;
        });
        // The tests read the item list and the initial selection straight after construction, so
        // the components get their first frame here.
        Engine.RunFrames(1);
    }

    // One flag per item in the browser's order; exactly one is expected to be true while something
    // is selected.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const Handle<SceneObject>& item : Browser->items) {
            shown.push_back(item->IsActiveSelf());
        }
        return shown;
    }
};

TEST(WeaponGalleryTest, TheBrowserShowsOneItemAtATimeAndWrapsAtBothEnds) {
    Gallery gallery(3);
    WeaponGalleryBrowser& browser = *gallery.Browser;
    EXPECT_EQ(browser.GetList(), (std::vector<std::string>{"item0", "item1", "item2"}));
    EXPECT_EQ(gallery.Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(browser.SelectPrevious()->Name(), "item2");
    EXPECT_EQ(gallery.Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(browser.SelectNext()->Name(), "item0");
    EXPECT_EQ(browser.Select(1)->Name(), "item1");
    // With three items the valid indexes are 0 to 2. An index past the end gives an empty handle
    // and leaves item1 selected, as the next check shows.
    EXPECT_FALSE(browser.Select(3));
    EXPECT_EQ(gallery.Shown(), (std::vector<bool>{false, true, false}));
    // Selecting directly on the browser does not rename the capture: its file is still the first
    // item's, although item1 is showing.
    EXPECT_EQ(gallery.Capture->file, "item0");

    Gallery empty(0);
    // With no items there is nothing to wrap to, and both directions give an empty handle.
    EXPECT_FALSE(empty.Browser->SelectNext());
    EXPECT_FALSE(empty.Browser->SelectPrevious());
}

TEST(WeaponGalleryTest, AFailedSaveIsLoggedAndGivesThePanelAndControlsBack) {
    // Headless there is nothing to capture, so every picture fails.
    Gallery gallery(3);
    gallery.Browser->Select(1);
    // Steps on from the browser's index 1 to 2; going through the controller also updates the file
    // name.
    gallery.Capture->SelectNext();
    EXPECT_EQ(gallery.Capture->file, "item2");

    const RoutineHandle one = gallery.Capture->Save();
    // The panel is hidden within the call itself, before another frame runs, so it must be given
    // back on the failing path as well.
    EXPECT_FALSE(gallery.Capture->PanelShown());
    ASSERT_TRUE(gallery.Engine.RunUntil([&] { return !one.IsRunning(); }));
    EXPECT_TRUE(gallery.Capture->PanelShown());
    EXPECT_EQ(Logged("Cannot save"), 1);

    const RoutineHandle all = gallery.Capture->SaveAll();
    EXPECT_TRUE(gallery.Capture->ControlsLocked());
    ASSERT_TRUE(gallery.Engine.RunUntil([&] { return !all.IsRunning(); }));
    EXPECT_FALSE(gallery.Capture->ControlsLocked());
    EXPECT_TRUE(gallery.Capture->PanelShown());
    // One attempt for each item, each under its own name, and the selection back where it began.
    EXPECT_EQ(Logged("item2.png"), 1);
    EXPECT_EQ(Logged("item0.png"), 1);
    EXPECT_EQ(Logged("item1.png"), 1);
    // The browser was at index 2 before SaveAll walked through all items.
    EXPECT_EQ(gallery.Browser->lastIndex, 2);
}

TEST(WeaponGalleryTest, GenerateMakesOneObjectPerWeaponItemThatHasASource) {
    TestEngine engine;
    const std::shared_ptr<Definitions> definitions = ShippedDefinitions();
    int pistols = 0;
    int weapons = 0;
    for (const ItemDef& item : *definitions->ItemDefs) {
        weapons += item.Class == ItemDef::WEAPON_TAG ? 1 : 0;
        // Pistols are counted as a subset of the weapons, so the two totals can differ; the
        // generator's result is held against the first, its log line against the second.
        pistols += item.Class == ItemDef::WEAPON_TAG && item.SubClass == ItemDef::PISTOL_TAG ? 1 : 0;
    }
    // Without a pistol in the definitions the comparisons below would hold for zero objects and
    // prove nothing.
    ASSERT_GT(pistols, 0);
    Resources::AddTemplate("Tests/Pistol", [](SceneObject& root) { root.AddChild("Slide"); });
    auto& generator = Spawn<WeaponTemplateGenerator>([](WeaponTemplateGenerator& g) {
        g.container = SceneObject::Create("Container");
        g.sourcePistol = "Tests/Pistol";
    });
    // No weapon models here: only the pistols have a source, and the rest are skipped.
    EXPECT_EQ(generator.Generate(*definitions), pistols);
    EXPECT_EQ(static_cast<int>(generator.container->Children().size()), pistols);
    // The first child of the container is a generated weapon, and Slide directly beneath it shows
    // that it was built from the registered template.
    EXPECT_EQ(generator.container->Children().front()->Children().front()->Name(), "Slide");
    EXPECT_EQ(Logged(fmt::format("weapons.count: {}", weapons)), 1);
}

} // namespace
} // namespace kovar
