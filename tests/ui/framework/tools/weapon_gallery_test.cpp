/*
 * Covers the tools that photograph weapons: cutting an item out of its background, browsing a
 * group of items, the panel that controls camera, pivot and light, and the generator that fills a
 * container with weapon objects. The Gallery fixture wires browser, pivot, camera and light to a
 * WeaponGalleryCaptureController, which builds the panel and passes its input on. Most panel tests
 * run headless, where a save must fail and still give the panel back. One test opens a window and
 * reads the saved picture.
 */
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/slider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/platform.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "sharedlogic/definitions/definitions.h"
#include "support/shipped_definitions.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"
#include "support/windowed_engine.h"
#include "ui/framework/tools/transparency_capture.h"
#include "ui/framework/tools/weapon_gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kovar {
namespace {

TEST(TransparencyCaptureTest, AlphaAndColourComeFromThePictureOverBlackAndOverWhite) {
    struct Case {
        Color32 OverBlack, OverWhite, Expected;
    };
    // The more the background shows through, the more the two pictures differ: alpha is 255 minus
    // that difference, and the colour is the one over black divided by the coverage. Half-covering
    // white gives 255 - (255 - 128) = 128 and 128 * 255 / 128 = 255.
    const Case cases[] = {
        {{255, 0, 0}, {255, 0, 0}, {255, 0, 0, 255}},             // opaque red
        {{0, 0, 0}, {255, 255, 255}, {0, 0, 0, 0}},               // background alone
        {{128, 128, 128}, {255, 255, 255}, {255, 255, 255, 128}}, // half-covering white
        {{64, 32, 0}, {64, 32, 0}, {64, 32, 0, 255}},             // opaque dark brown
        {{0, 0, 0, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},       // nothing drawn over black: kept as it was over white
    };
    Image black(static_cast<int>(std::size(cases)), 1);
    Image white(static_cast<int>(std::size(cases)), 1);
    for (int i = 0; i < black.Width(); ++i) {
        // Each case is one pixel column, so the index in a failure message is the row of the
        // table.
        black.At(i, 0) = cases[i].OverBlack;
        white.At(i, 0) = cases[i].OverWhite;
    }
    const Image cut = TransparencyCapture::Combine(black, white);
    for (int i = 0; i < cut.Width(); ++i) {
        const Color32 got = cut.At(i, 0);
        const Color32 want = cases[i].Expected;
        EXPECT_NEAR(got.R, want.R, 1) << i;
        // One step of tolerance allows for rounding in the division.
        EXPECT_NEAR(got.G, want.G, 1) << i;
        EXPECT_NEAR(got.B, want.B, 1) << i;
        EXPECT_NEAR(got.A, want.A, 1) << i;
    }
    // Images of different widths cannot be compared pixel by pixel and are refused.
    EXPECT_ANY_THROW(TransparencyCapture::Combine(Image(2, 1), Image(1, 1)));

    // A rectangle of the frame, and clear where it reaches past the frame.
    Image frame(4, 3);
    frame.At(1, 1) = {1, 2, 3, 255};
    frame.At(3, 2) = {4, 5, 6, 255};
    // The rectangle goes from its lower corner up to, but not including, its upper one: {1, 1} to
    // {3, 3} is 2 by 2, and its pixel (0, 0) is the frame's (1, 1).
    const Image inside = TransparencyCapture::captureView(frame, {{1, 1}, {3, 3}});
    EXPECT_EQ(inside.Width(), 2);
    EXPECT_EQ(inside.Height(), 2);
    EXPECT_EQ(inside.At(0, 0), Color32(1, 2, 3, 255));
    // Of this rectangle only the frame's last pixel, (3, 2), exists. Its pixel (1, 1) would be the
    // frame's (4, 3), which lies outside and comes out clear.
    const Image across = TransparencyCapture::captureView(frame, {{3, 2}, {5, 4}});
    EXPECT_EQ(across.At(0, 0), Color32(4, 5, 6, 255));
    EXPECT_EQ(across.At(1, 1), Color32(0, 0, 0, 0));
}

// A complete headless gallery with a given number of items. Engine is declared first because the
// driver and the scene objects need it. The handles let tests compare what the panel shows with
// what the tools really hold.
struct Gallery {
    TestEngine Engine;
    UiDriver Ui{Engine};
    Handle<WeaponGalleryBrowser> Browser;
    Handle<WeaponGalleryCaptureController> Capture;
    Handle<WeaponGalleryCameraController> Camera;
    Handle<WeaponGalleryPivotController> Pivot;
    Handle<Light> SideLight;

    explicit Gallery(int items) {
        Instantiate([&](SceneObject& root) {
            SceneObject& pivot = root.AddChild("Pivot");
            auto& turn = pivot.Add<WeaponGalleryPivotController>();
            // Only z gets a range here, -45 to 45, which the rotation slider takes over.
            turn.minEuler.z = -45;
            turn.maxEuler.z = 45;
            Pivot = turn;
            SceneObject& group = pivot.AddChild("Weapons");
            for (int i = 0; i < items; ++i) {
                group.AddChild("item" + std::to_string(i));
            }
            auto& browser = root.Add<WeaponGalleryBrowser>();
            browser.groupTransform = group;
            Browser = browser;
            auto& camera = root.AddChild("Rig").Add<WeaponGalleryCameraController>();
            // Inside this struct the plain name Camera means the member, so the component type
            // needs its namespace.
            camera.mainCamera = camera.Object().AddChild("Camera").Add<kovar::Camera>();
            camera.defaultFOV = 40;
            Camera = camera;
            auto& light = root.AddChild("SideLight").Add<Light>();
            light.Intensity = 0.6f;
            SideLight = light;
            auto& capture = root.Add<WeaponGalleryCaptureController>();
            // The controller is given its browser and tools before the panel is built, since the
            // panel's sliders and list show their values.
            capture.browser = browser;
            capture.pivotController = turn;
            capture.cameraController = camera;
            capture.sideLight = light;
            Capture = capture;
        });
        // Comes second because BuildPanel is called through Capture, which the first callback
        // sets.
        Instantiate([&](SceneObject& canvas) {
            canvas.Add<Canvas>();
            canvas.Add<CanvasScaler>();
            Capture->BuildPanel(canvas);
        });
        // The first frame lets the components start, after which the first item is shown and the
        // labels are filled.
        Engine.RunFrames(1);
    }

    // One flag per item in the browser's order, so a test can compare the whole group at once and
    // notice a second item left on.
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
    // Going back from the first item, index 0, reaches the last, index 2, and going on from there
    // returns to the first.
    EXPECT_EQ(browser.SelectPrevious()->Name(), "item2");
    EXPECT_EQ(gallery.Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(browser.SelectNext()->Name(), "item0");
    EXPECT_EQ(browser.Select(1)->Name(), "item1");
    // An index past the end returns null and leaves item1 on show instead of hiding everything.
    EXPECT_FALSE(browser.Select(3));
    EXPECT_EQ(gallery.Shown(), (std::vector<bool>{false, true, false}));
    // The browser was used directly, not through the capture controller, so the file name is still
    // the one set at the start.
    EXPECT_EQ(gallery.Capture->file, "item0");

    // An empty group has nothing to wrap to; both steps return null.
    Gallery empty(0);
    EXPECT_FALSE(empty.Browser->SelectNext());
    EXPECT_FALSE(empty.Browser->SelectPrevious());
}

TEST(WeaponGalleryTest, ThePanelDrivesTheCameraThePivotTheLightAndTheSelection) {
    Gallery gallery(3);
    WeaponGalleryCaptureController& capture = *gallery.Capture;
    UiDriver& ui = gallery.Ui;
    // The starting texts come from the fixture: defaultFOV 40, an unturned pivot and a light of
    // 0.6.
    EXPECT_EQ(ui.TextOf("labelFOV"), "FOV: 40");
    EXPECT_EQ(ui.TextOf("labelZRotation"), "Z Rotation: 0.0");
    EXPECT_EQ(ui.TextOf("labelSideLight"), "Side light: 0.6");
    EXPECT_EQ(capture.inputPath->Text(), TransparencyCapture::PicturesFolder().string());
    EXPECT_EQ(capture.inputFile->Text(), "item0");
    EXPECT_EQ(capture.dropdownList->Options, gallery.Browser->GetList());

    // Each slider spans its tool's limits.
    capture.sliderFOV->SetValue(200);
    EXPECT_EQ(gallery.Camera->mainCamera->FieldOfView, 120);
    EXPECT_EQ(ui.TextOf("labelFOV"), "FOV: 120");
    capture.sliderZRotation->SetValue(12.34f);
    EXPECT_FLOAT_EQ(gallery.Pivot->Z, 12.34f);
    // The label rounds to one decimal while the pivot keeps the full 12.34.
    EXPECT_EQ(ui.TextOf("labelZRotation"), "Z Rotation: 12.3");
    // The light slider ends at 5, so 9 becomes 5 on the light and in the label.
    capture.sliderSideLight->SetValue(9);
    EXPECT_EQ(gallery.SideLight->Intensity, 5);
    EXPECT_EQ(ui.TextOf("labelSideLight"), "Side light: 5.0");
    // A reset has to reach the camera, the slider and the label; if the slider kept 120 it would
    // disagree with the camera.
    ASSERT_TRUE(ui.Tap("buttonResetZoom"));
    EXPECT_EQ(gallery.Camera->mainCamera->FieldOfView, 40);
    EXPECT_EQ(capture.sliderFOV->Value(), 40);
    EXPECT_EQ(ui.TextOf("labelFOV"), "FOV: 40");
    ASSERT_TRUE(ui.Tap("buttonResetRotation"));
    EXPECT_EQ(gallery.Pivot->Z, 0);
    EXPECT_EQ(ui.TextOf("labelZRotation"), "Z Rotation: 0.0");

    // Browsing keeps the list and the file name with the item shown; a typed name wins until the next selection.
    ASSERT_TRUE(ui.Tap("buttonSelectPrev"));
    EXPECT_EQ(gallery.Browser->lastIndex, 2);
    EXPECT_EQ(capture.dropdownList->Value(), 2);
    EXPECT_EQ(capture.file, "item2");
    // Setting the list's value acts like a choice by the user: the browser switches to item1 and
    // the file name follows.
    capture.dropdownList->SetValue(1);
    EXPECT_EQ(gallery.Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(capture.inputFile->Text(), "item1");
    ASSERT_TRUE(ui.Enter("inputFile", "rifle side"));
    EXPECT_EQ(capture.file, "rifle side");
    ASSERT_TRUE(ui.Enter("inputPath", "/tmp/elsewhere"));
    EXPECT_EQ(capture.path, "/tmp/elsewhere");
    // From item1 this goes to item2, and the new selection replaces the typed "rifle side".
    ASSERT_TRUE(ui.Tap("buttonSelectNext"));
    EXPECT_EQ(capture.file, "item2");
}

TEST(WeaponGalleryTest, AFailedSaveIsLoggedAndGivesThePanelAndControlsBack) {
    // Headless there is nothing to capture, so every picture fails.
    Gallery gallery(3);
    WeaponGalleryCaptureController& capture = *gallery.Capture;
    gallery.Browser->Select(1);
    // The browser alone moved to item1 without telling the controller. Stepping through the
    // controller goes on from the browser's index and also updates the file name.
    capture.SelectNext();
    EXPECT_EQ(capture.file, "item2");

    const RoutineHandle one = capture.Save();
    // Save hides the panel right away, before a frame has run, so that it does not get into the
    // picture.
    EXPECT_FALSE(capture.UIObject->IsActiveSelf());
    ASSERT_TRUE(gallery.Engine.RunUntil([&] { return !one.IsRunning(); }));
    // The panel must return after a failure too, or the user would be left without controls.
    EXPECT_TRUE(capture.UIObject->IsActiveSelf());
    EXPECT_EQ(Logged("Cannot save"), 1);

    ASSERT_TRUE(gallery.Ui.Tap("buttonSaveList"));
    EXPECT_TRUE(capture.ControlsLocked());
    // The list type is spelled out because the buttons and the dropdown are different classes,
    // which meet only as Control pointers.
    for (const Control* control : std::initializer_list<const Control*>{
             capture.buttonSave.Get(), capture.buttonSaveList.Get(), capture.buttonSelectNext.Get(),
             capture.buttonSelectPrev.Get(), capture.dropdownList.Get()}) {
        EXPECT_FALSE(control->Interactable) << control->Object().Name();
    }
    // Saving the list takes several frames; the lock is released only at its end, so it serves as
    // the sign to wait for.
    ASSERT_TRUE(gallery.Engine.RunUntil([&] { return !capture.ControlsLocked(); }));
    EXPECT_TRUE(capture.buttonSelectNext->Interactable);
    EXPECT_TRUE(capture.UIObject->IsActiveSelf());
    // One attempt for each item, each under its own name, and the selection back where it began.
    EXPECT_EQ(Logged("item2.png"), 1);
    EXPECT_EQ(Logged("item0.png"), 1);
    EXPECT_EQ(Logged("item1.png"), 1);
    // The run began at index 2, and the dropdown must agree with the browser again after passing
    // through the other items.
    EXPECT_EQ(gallery.Browser->lastIndex, 2);
    EXPECT_EQ(capture.dropdownList->Value(), 2);
}

TEST(WeaponGalleryTest, SaveWritesTheItemAsACutOutUnderItsNameAndBringsThePanelBack) {
    WindowedEngine engine(160, 90);
    // Declared outside the callbacks because the first one fills it in and the second builds the
    // panel with it.
    Handle<WeaponGalleryCaptureController> capture;
    Instantiate([&](SceneObject& root) {
        SceneObject& eye = root.AddChild("Eye");
        // No camera controller is assigned in this scene; the camera carries the main tag instead.
        eye.SetTag(std::string(Camera::MainTag));
        auto& camera = eye.Add<Camera>();
        camera.Clear = ClearMode::SolidColor;
        // A colour that is neither black nor white, so a background left in the picture would show
        // up as opaque pixels.
        camera.BackgroundColor = Color{0.2f, 0.3f, 0.4f, 1};
        SceneObject& group = root.AddChild("Items");
        MeshBuilder crate;
        crate.Paint(Colors::Red).Box({}, Vec3(1));
        SceneObject& item = group.AddChild("crate");
        // Three units in front of the camera, so the crate covers the middle of the picture.
        item.SetPosition({0, 0, 3});
        AddMesh(item, crate.Build());
        auto& browser = root.Add<WeaponGalleryBrowser>();
        browser.groupTransform = group;
        capture = root.Add<WeaponGalleryCaptureController>();
        capture->browser = browser;
    });
    SceneObject& canvas = Instantiate([&](SceneObject& root) {
        root.Add<Canvas>();
        root.Add<CanvasScaler>();
        capture->BuildPanel(root);
    });
    engine.RunFrames(1);
    ASSERT_TRUE(UiDriver(engine).Tap("buttonSave"));
    // The tap hides the panel, so its return tells that the save is over and the file can be read.
    ASSERT_TRUE(engine.RunUntil([&] { return capture->UIObject->IsActiveSelf(); }));

    const std::optional<Image> picture = Image::LoadPng(TransparencyCapture::PicturesFolder() / "crate.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), Screen::Width());
    // The background and the place of the panel are clear; the crate is opaque, in its own colour.
    EXPECT_EQ(picture->At(2, 2).A, 0);
    // An eighth of the width from the left, at half height, is where the panel stands when it is
    // shown.
    EXPECT_EQ(picture->At(picture->Width() / 8, picture->Height() / 2).A, 0);
    const Color32 middle = picture->At(picture->Width() / 2, picture->Height() / 2);
    EXPECT_EQ(middle.A, 255);
    // Compares red with the other channels instead of with an exact value, because light may
    // change the brightness of the crate.
    EXPECT_GT(middle.R, 2 * std::max(middle.G, middle.B));
    Destroy(canvas);
}

TEST(WeaponGalleryTest, GenerateMakesOneObjectPerWeaponItemThatHasASourceWithItsPlaceholderReplaced) {
    TestEngine engine;
    const std::shared_ptr<Definitions> definitions = ShippedDefinitions();
    // Maps each pistol's id to whether it is a default item. The generated objects carry these ids
    // as names, so the map later tells which material each should have.
    std::map<std::string, bool> pistols;
    int weapons = 0;
    for (const ItemDef& item : *definitions->ItemDefs) {
        // Counts weapons of all kinds, since the generator logs that total although it makes
        // objects only for those with a source.
        weapons += item.Class == ItemDef::WEAPON_TAG ? 1 : 0;
        if (item.Class == ItemDef::WEAPON_TAG && item.SubClass == ItemDef::PISTOL_TAG) {
            pistols[item.Id] = item.IsDefault;
        }
    }
    // Both kinds of pistol must occur in the definitions, or one of the two material choices would
    // go untested.
    ASSERT_TRUE(std::ranges::any_of(pistols, [](const auto& pistol) { return pistol.second; }));
    ASSERT_TRUE(std::ranges::any_of(pistols, [](const auto& pistol) { return !pistol.second; }));
    const auto placeholder = std::make_shared<Material>();
    const auto kept = std::make_shared<Material>();
    const auto forDefault = std::make_shared<Material>();
    const auto forOthers = std::make_shared<Material>();
    Resources::AddTemplate("Tests/Pistol", [&](SceneObject& root) {
        // The placeholder shares its renderer with a second material, and Grip has no placeholder,
        // so replacing too much would be noticed.
        root.AddChild("Slide").Add<MeshRenderer>().Materials = {placeholder, kept};
        root.AddChild("Grip").Add<MeshRenderer>().Materials = {kept};
    });
    auto& generator = Spawn<WeaponTemplateGenerator>([&](WeaponTemplateGenerator& g) {
        g.container = SceneObject::Create("Container");
        g.sourcePistol = "Tests/Pistol";
        g.defMat = placeholder;
        // Each list holds a single material, so the expected result does not depend on which entry
        // is picked.
        g.defMats = {forDefault};
        g.mats = {forOthers};
    });
    // No weapon models here: only the pistols have a source, and the rest are skipped.
    EXPECT_EQ(generator.Generate(*definitions), static_cast<int>(pistols.size()));
    EXPECT_EQ(Logged(fmt::format("weapons.count: {}", weapons)), 1);
    const std::span<SceneObject* const> made = generator.container->Children();
    ASSERT_EQ(made.size(), pistols.size());
    for (const SceneObject* copy : made) {
        // Looking up with at throws if an object has a name that is no pistol's id.
        const MaterialPtr expected = pistols.at(copy->Name()) ? forDefault : forOthers;
        // Only the placeholder's slot changes; the kept material stays second.
        EXPECT_EQ(copy->Children()[0]->GetComponent<MeshRenderer>()->Materials,
                  (std::vector<MaterialPtr>{expected, kept}))
            << copy->Name();
        EXPECT_EQ(copy->Children()[1]->GetComponent<MeshRenderer>()->Materials, std::vector<MaterialPtr>{kept});
    }

    // Without the container's definitions there is nothing to lay out.
    EXPECT_EQ(generator.Generate(), 0);
}

} // namespace
} // namespace kovar
