/*
 * Each test builds a small scene inside its own engine or application, drives one UI helper
 * through its public calls and compares sizes, texts, colours or log counts with worked-out
 * values. Time passes just where a test runs frames or seconds, so fades and scene loads are
 * checked at chosen moments. Several tests repeat a call on purpose, to show that unchanged input
 * causes no second text, event or log line. The expected numbers depend on the defaults of the
 * tested classes, so a changed default shows up here as a changed number.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/slider.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "support/kit_samples.h"
#include "support/test_application.h"
#include "ui/framework/canvas_group_fader.h"
#include "ui/framework/gui.h"
#include "ui/framework/notification_gui.h"
#include "ui/framework/scene_state_view.h"
#include "ui/framework/widgets/size_fitters.h"
#include "ui/framework/widgets/slider_extended.h"
#include "ui/framework/widgets/sprites_database.h"
#include "ui/framework/widgets/ui_storage_amount.h"
#include "ui/framework/world/align_to_world_object.h"
#include "ui/menu/agreement_popup.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

// With the active children 10x30 and 20x40, the sizes add up along the alignment axis and the
// larger one counts across it: a horizontal row is 10 + 20 = 30 wide and 40 high, a vertical
// column 20 wide and 30 + 40 = 70 high.
TEST(ContainerSizeFitter, SumsAlongTheChildrenAndTakesTheLargestAcrossSkippingInactiveOnes) {
    TestEngine engine;
    auto& container = Spawn<RectTransform>();
    auto& fitter = container.Object().Add<ContainerSizeFitter>();
    // The third child is inactive and far bigger than the others, so counting it by mistake would
    // change each fitted number, for example 30 to 130.
    for (const auto& [size, active] : {std::pair{Vec2(10, 30), true}, {Vec2(20, 40), true}, {Vec2(100), false}}) {
        SceneObject& child = container.Object().AddChild("Child");
        child.Add<RectTransform>().SizeDelta = size;
        child.SetActive(active);
    }
    struct Case {
        FitModes Mode;
        ChildAlignmentModes Alignment;
        Vec2 Expected;
    };
    for (const Case& each : {Case{FitModes::Horizontal, Horizontal, {30, 600}},
                             {FitModes::Horizontal, Vertical, {20, 600}},
                             {FitModes::Vertical, Horizontal, {500, 40}},
                             {FitModes::Vertical, Vertical, {500, 70}},
                             {FitModes::Both, Horizontal, {30, 40}},
                             {FitModes::Both, Vertical, {20, 70}}}) {
        // The size is reset before each case, because an axis outside the fit mode must keep its
        // 500 or 600, and a leftover from the previous case would hide a wrong write.
        container.SizeDelta = {500, 600};
        fitter.FitMode = each.Mode;
        fitter.ChildAlignment = each.Alignment;
        fitter.UpdateSize(container);
        EXPECT_EQ(container.SizeDelta, each.Expected) << static_cast<int>(each.Mode) << each.Alignment;
    }
}

// The numbers show a range of 0.1 to 3 displayed as 0 to 100. The middle value is (0.1 + 3) / 2 =
// 1.55, which reads as 50.
TEST(SliderExtended, ClampsTellsAndShowsTheValueOnTheDisplayedScale) {
    TestEngine engine;
    SliderExtended* slider = nullptr;
    ShowOnCanvas([&](kit::Node root) {
        auto& made = root.Object().Add<SliderExtended>();
        made.Bar = root.AddSlider("Bar");
        made.ButtonDecrease = root.AddButton("Minus", "-");
        made.ButtonIncrease = root.AddButton("Plus", "+");
        made.LabelValue = root.AddLabel("Value");
        made.LabelName = root.AddLabel("Name");
        slider = &made;
    });
    std::vector<float> heard;
    // The subscription is held in a local for the whole test, and the list it fills is compared
    // once, after three different ways of setting the value.
    const Subscription listening = slider->OnValueChanged.Listen([&](float value) { heard.push_back(value); });
    const auto shown = [&] { return slider->LabelValue->Text; };

    // 5 lies above the range, so it is clamped to 3, and the label, the bar and the listener all
    // get the clamped value.
    slider->SetValue(5);
    EXPECT_EQ(slider->Value(), 3);
    EXPECT_EQ(shown(), "100");
    EXPECT_EQ(slider->Bar->Value(), 3);
    slider->SetValueWithoutNotification(1.55f);
    EXPECT_EQ(shown(), "50");
    // Moving the bar itself takes the same path as SetValue: the label follows and the listener
    // hears 0.1. The silent 1.55 before it is missing from the list.
    slider->Bar->SetValue(0.1f);
    EXPECT_EQ(shown(), "0");
    EXPECT_THAT(heard, testing::ElementsAre(3, 0.1f));

    slider->Decimals = 0;
    // From here the label prints the raw value instead of its place on the 0 to 100 scale, rounded
    // to whole numbers by the zero decimals.
    slider->UseDisplayedValues = false;
    slider->SetValue(2.5f); // halves go to the even neighbour
    EXPECT_EQ(shown(), "2");
    slider->SetValue(1.5f);
    EXPECT_EQ(shown(), "2");
    slider->DisplayBasedIncrement = true;
    // The expected step is a thousandth of the range: (3 - 0.1) / 1000 = 0.0029.
    EXPECT_NEAR(slider->Increment(), 0.0029f, 1e-6f);
}

TEST(UiStorageAmount, ColoursEachPartAndFillsToTheShareOnlyWhenSomethingChanges) {
    TestEngine engine;
    UiStorageAmount* amount = nullptr;
    ShowOnCanvas([&](kit::Node root) {
        amount = &root.Object().Add<UiStorageAmount>();
        amount->TextField = root.AddLabel("Text");
        amount->Filler = root.AddBar("Bar", Theme::Accent, 0)["Fill"];
        amount->Separator = "/";
        amount->CurColor = Colors::Red;
        amount->SepColor = Colors::White;
        amount->MaxColor = Color::Hex(0x3DBE6B);
    });
    amount->SetValue(5, 10);
    // Each part carries its own colour tag with the alpha written out, and no tag is closed, so a
    // colour holds until the next tag replaces it.
    EXPECT_EQ(amount->TextField->Text, "<color=#FF0000FF>5<color=#FFFFFFFF>/<color=#3DBE6BFF>10");
    EXPECT_EQ(amount->Filler->FillAmount, 0.5f);
    // The marker text would be overwritten by any refresh, so finding it again after the same 5 of
    // 10 proves that the second call was skipped.
    amount->TextField->Text = "untouched";
    amount->SetValue(5, 10);
    EXPECT_EQ(amount->TextField->Text, "untouched");
    // With a maximum of zero there is no share to compute, and the bar counts as full instead of
    // dividing 5 by 0.
    amount->SetMaxAmount(0);
    EXPECT_EQ(amount->Filler->FillAmount, 1);
}

TEST(SpritesDatabase, FindsALooseSpriteInAnyCaseAndReportsAnUnknownNameOnce) {
    TestEngine engine;
    auto& sprites = Spawn<SpritesDatabase>([](SpritesDatabase& made) {
        made.DefaultSprite = Sprite::FromGlyph("Default", Icons::Question);
        // The null entry stands before the real sprite, so the search has to step over empty slots
        // to reach it.
        made.Sprites = {nullptr, Sprite::FromGlyph("Icon_Gold", Icons::Trophy)};
    });
    const SpritePtr gold = sprites.Sprites.back();
    for (const char* name : {"Icon_Gold", "icon_gold", "ICON_GOLD"}) {
        EXPECT_EQ(sprites.GetSprite(name), gold) << name;
    }
    // An unknown name falls back to the default sprite both times, while the log keeps a single
    // line for the two misses.
    EXPECT_EQ(sprites.GetSprite("Silver"), sprites.DefaultSprite);
    EXPECT_EQ(sprites.GetSprite("Silver"), sprites.DefaultSprite);
    EXPECT_EQ(Logged("Can't find sprite with name: 'Silver'"), 1);
}

TEST(CanvasGroupFader, FadesInFromClearAndSwitchesItselfOffTheFrameAfterItHasFadedOut) {
    TestEngine engine;
    // A quarter of a second per frame makes the fade easy to count: two frames give 0.5, and four
    // give a full fade of one second.
    engine.FrameSeconds = 0.25;
    auto& fader =
        Spawn<CanvasGroupFader>([](CanvasGroupFader& made) { made.Group = made.Object().Add<CanvasGroup>(); });
    // The object is switched off directly, without the fader, so that the fader's own SetActive
    // has to wake it and start from alpha 0.
    fader.Object().SetActive(false);
    fader.SetActive(true);
    EXPECT_TRUE(fader.Object().IsActiveSelf());
    EXPECT_EQ(fader.CurrentAlpha(), 0);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.5f);
    // Three more frames make 1.25 seconds in all, so the alpha must stop at 1 and not run past it.
    engine.RunFrames(3);
    EXPECT_EQ(fader.CurrentAlpha(), 1);

    fader.SetActive(false);
    engine.RunFrames(4);
    EXPECT_EQ(fader.CurrentAlpha(), 0);
    // At the moment the alpha reaches 0 the object is still active. Switching it off takes one
    // further frame.
    EXPECT_TRUE(fader.Object().IsActiveSelf());
    engine.RunFrames();
    EXPECT_FALSE(fader.Object().IsActiveSelf());
}

TEST(AlignToWorldObject, ATargetBehindTheCameraLandsOnTheEdgeOfItsOwnSide) {
    TestEngine engine;
    const Camera& camera = Spawn<Camera>();
    // The point is one unit to the right and five behind the camera. A plain perspective division
    // would mirror it to the left, so the result has to lie beyond 1, the right border in view
    // units where 0.5 is the centre.
    const Vec2 behindRight = AlignToWorldObject::WorldToScreenPointProjected(camera, {1, 0, -5});
    EXPECT_GT(behindRight.x, 1);
    EXPECT_EQ(AlignToWorldObject::WorldToScreenPointProjected(camera, {0, 0, 5}), Vec2(0.5f));

    const Vec2 canvas(1920, 1080);
    const auto right = AlignToWorldObject::ScreenPointEdgeClamp(canvas, canvas * behindRight, 0);
    EXPECT_NEAR(right.Position.x, 1920, 0.01f);
    EXPECT_NEAR(right.Angle, 90, 0.5f);
    // The buffer of 24 keeps the result that far inside the border, so y goes from -4000 to 24 and
    // not to 0. The angle is compared by its size because 180 and -180 are the same direction.
    const auto buffered = AlignToWorldObject::ScreenPointEdgeClamp(canvas, {960, -4000}, 24);
    EXPECT_NEAR(buffered.Position.y, 24, 0.01f);
    EXPECT_NEAR(std::abs(buffered.Angle), 180, 0.01f);
}

// The 10 passed to NearestClearPoint is the clearance kept around the point on each side, and the
// area limits the point itself, which may lie right on its border.
TEST(AlignToWorldObject, TheNearestClearPointLeavesTheObstaclesByTheShortestWayWithinTheArea) {
    struct Case {
        const char* Name;
        Vec2 Point;
        std::vector<Rect> Obstacles;
        Vec2 Expected;
    };
    const Rect area{{0, 0}, {100, 100}};
    for (const Case& c : {
             Case{"clear", {50, 50}, {{{10, 10}, {20, 20}}}, {50, 50}},
             Case{"touching is clear", {50, 50}, {{{60, 0}, {70, 100}}}, {50, 50}},
             Case{"out of the nearer side", {45, 50}, {{{40, 40}, {60, 60}}}, {30, 50}},
             Case{"not past the area's edge", {95, 50}, {{{85, 20}, {100, 80}}}, {75, 50}},
             Case{"round a corner",
                  {50, 50},
                  {{{0, 0}, {60, 60}}, {{0, 60}, {60, 100}}, {{60, 0}, {100, 60}}},
                  {70, 70}},
             Case{"clamped where nothing is clear", {120, 50}, {{{0, 0}, {100, 100}}}, {100, 50}},
         }) {
        EXPECT_EQ(AlignToWorldObject::NearestClearPoint(area, c.Point, 10, c.Obstacles), c.Expected) << c.Name;
    }
}

// Two empty screens of different classes are enough here, since the queue groups what waits by
// class.
class Toast : public Component {};
class Banner : public Component {};

TEST(NotificationGui, ShowsOneAtATimeTheSameClassFirstAndFadesTheBackgroundOutAtTheEnd) {
    TestApplication game;
    ASSERT_TRUE(game.RunStartup());
    game.Resolve<Gui>()->Close<AgreementPopup>(); // a first start asks for it
    // The plus sign turns the lambda into a plain function pointer. The builders do nothing
    // because the test looks at order and visibility alone.
    RegisterScreen<Toast>(+[](SceneObject&, Toast&) {});
    RegisterScreen<Banner>(+[](SceneObject&, Banner&) {});
    auto& queue = Spawn<NotificationGui>();
    const Handle<Toast> first = queue.Show<Toast>();
    const Handle<Banner> banner = queue.Show<Banner>();
    const Handle<Toast> second = queue.Show<Toast>();
    EXPECT_TRUE(first->Object().IsActiveSelf());
    EXPECT_FALSE(banner->Object().IsActiveSelf() || second->Object().IsActiveSelf());
    // The list holds the shown screen as well as the waiting one, with the newest first.
    EXPECT_THAT(queue.GetQueued<Toast>(), testing::ElementsAre(second, first));
    EXPECT_TRUE(game.Resolve<Gui>()->PopUpBackgroundInstance().Object().IsActiveSelf());

    queue.Close(*first);
    EXPECT_TRUE(second->Object().IsActiveSelf()) << "a waiting screen of the same class comes first";
    queue.Close(*second);
    EXPECT_TRUE(banner->Object().IsActiveSelf());
    queue.Close(*banner);
    // The background fades, so it needs some time after the last screen closes before its object
    // goes inactive.
    game.RunSeconds(1);
    EXPECT_FALSE(game.Resolve<Gui>()->PopUpBackgroundInstance().Object().IsActiveSelf());
    EXPECT_THAT(queue.GetQueued<Toast>(), testing::IsEmpty());
    // No builder was registered for this class here, so the queue returns an empty handle and logs
    // the name.
    EXPECT_FALSE(queue.Show<EmptyScreen>());
    EXPECT_EQ(Logged("Cannot find screen EmptyScreen"), 1);
}

enum class Backdrop { None, Main, Weapons };

TEST(SceneStateViewSwitcher, SwitchesInactiveViewsAndViewsOfScenesThatLoadLater) {
    TestEngine engine;
    std::string heard;
    // Each view writes its name and the new value to the shared string, then its object is made
    // inactive, so the state has to reach views that are switched off.
    const auto addView = [&heard](Scene& scene, char name, std::vector<Backdrop> states) {
        SceneObject& object = scene.Add("View");
        auto& view = object.Add<SceneStateViewOf<Backdrop>>();
        view.ActiveOnStates = std::move(states);
        view.OnValueChanged.Subscribe(&view, [&heard, name](bool on) { heard += fmt::format("{}{} ", name, on); });
        object.SetActive(false);
    };
    Scenes::Register("Views", [&](Scene& scene) { addView(scene, 'a', {Backdrop::Main, Backdrop::Weapons}); });
    Scenes::Register("Later", [&](Scene& scene) { addView(scene, 'b', {Backdrop::Weapons}); });
    (void)Scenes::Load("Views");
    engine.RunFrames(2);

    SceneStateViewSwitcher<Backdrop>::SetState(Backdrop::Main);
    SceneStateViewSwitcher<Backdrop>::SetState(Backdrop::Main);
    // Two equal SetState calls give one entry, so repeating the current state is silent. The
    // exchange also empties the string for the next step.
    EXPECT_EQ(std::exchange(heard, ""), "atrue ");
    (void)Scenes::Load("Later", LoadMode::Additive);
    engine.RunFrames(2);
    // Loading a scene applies the current state to the views anew: the late view b learns that
    // Main is not among its states, and a is told true a second time.
    EXPECT_EQ(std::exchange(heard, ""), "atrue bfalse ");
    SceneStateViewSwitcher<Backdrop>::SetState(Backdrop::Weapons);
    // View a lists both states and hears true again although its own answer did not change, so
    // listeners must cope with repeated values.
    EXPECT_EQ(heard, "atrue btrue ");
    EXPECT_EQ(SceneStateViewSwitcher<Backdrop>::CurrentState(), Backdrop::Weapons);
}

} // namespace
} // namespace kovar
