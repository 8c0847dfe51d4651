#include "engine/canvas/canvas_group.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "support/test_application.h"
#include "ui/framework/canvas_group_fader.h"
#include "ui/framework/gui.h"
#include "ui/framework/notification_gui.h"
#include "ui/framework/scene_state_view.h"
#include "ui/framework/widgets/size_fitters.h"
#include "ui/framework/world/align_to_world_object.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(ContainerSizeFitter, SumsAlongTheChildrenAndTakesTheLargestAcrossSkippingInactiveOnes) {
    TestEngine engine;
    auto& container = Spawn<RectTransform>();
    auto& fitter = container.Object().Add<ContainerSizeFitter>();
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
        container.SizeDelta = {500, 600};
        fitter.FitMode = each.Mode;
        fitter.ChildAlignment = each.Alignment;
        fitter.UpdateSize(container);
        EXPECT_EQ(container.SizeDelta, each.Expected) << static_cast<int>(each.Mode) << each.Alignment;
    }
}

TEST(CanvasGroupFader, FadesInFromClearAndSwitchesItselfOffTheFrameAfterItHasFadedOut) {
    TestEngine engine;
    engine.FrameSeconds = 0.25;
    auto& fader =
        Spawn<CanvasGroupFader>([](CanvasGroupFader& made) { made.Group = made.Object().Add<CanvasGroup>(); });
    fader.Object().SetActive(false);
    fader.SetActive(true);
    EXPECT_TRUE(fader.Object().IsActiveSelf());
    EXPECT_EQ(fader.CurrentAlpha(), 0);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(fader.CurrentAlpha(), 0.5f);
    engine.RunFrames(3);
    EXPECT_EQ(fader.CurrentAlpha(), 1);

    fader.SetActive(false);
    engine.RunFrames(4);
    EXPECT_EQ(fader.CurrentAlpha(), 0);
    EXPECT_TRUE(fader.Object().IsActiveSelf());
    engine.RunFrames();
    EXPECT_FALSE(fader.Object().IsActiveSelf());
}

TEST(AlignToWorldObject, ATargetBehindTheCameraLandsOnTheEdgeOfItsOwnSide) {
    TestEngine engine;
    const Camera& camera = Spawn<Camera>();
    const Vec2 behindRight = AlignToWorldObject::WorldToScreenPointProjected(camera, {1, 0, -5});
    EXPECT_GT(behindRight.x, 1);
    EXPECT_EQ(AlignToWorldObject::WorldToScreenPointProjected(camera, {0, 0, 5}), Vec2(0.5f));

    const Vec2 canvas(1920, 1080);
    const auto right = AlignToWorldObject::ScreenPointEdgeClamp(canvas, canvas * behindRight, 0);
    EXPECT_NEAR(right.Position.x, 1920, 0.01f);
    EXPECT_NEAR(right.Angle, 90, 0.5f);
    const auto buffered = AlignToWorldObject::ScreenPointEdgeClamp(canvas, {960, -4000}, 24);
    EXPECT_NEAR(buffered.Position.y, 24, 0.01f);
    EXPECT_NEAR(std::abs(buffered.Angle), 180, 0.01f);
}

class Toast : public Component {};
class Banner : public Component {};

TEST(NotificationGui, ShowsOneAtATimeTheSameClassFirstAndFadesTheBackgroundOutAtTheEnd) {
    TestApplication game;
    ASSERT_TRUE(game.RunStartup());
    RegisterScreen<Toast>(+[](SceneObject&, Toast&) {});
    RegisterScreen<Banner>(+[](SceneObject&, Banner&) {});
    auto& queue = Spawn<NotificationGui>();
    const Handle<Toast> first = queue.Show<Toast>();
    const Handle<Banner> banner = queue.Show<Banner>();
    const Handle<Toast> second = queue.Show<Toast>();
    EXPECT_TRUE(first->Object().IsActiveSelf());
    EXPECT_FALSE(banner->Object().IsActiveSelf() || second->Object().IsActiveSelf());
    EXPECT_THAT(queue.GetQueued<Toast>(), testing::ElementsAre(second, first));
    EXPECT_TRUE(game.Resolve<Gui>()->PopUpBackgroundInstance().Object().IsActiveSelf());

    queue.Close(*first);
    EXPECT_TRUE(second->Object().IsActiveSelf()) << "a waiting screen of the same class comes first";
    queue.Close(*second);
    EXPECT_TRUE(banner->Object().IsActiveSelf());
    queue.Close(*banner);
    game.RunSeconds(1);
    EXPECT_FALSE(game.Resolve<Gui>()->PopUpBackgroundInstance().Object().IsActiveSelf());
    EXPECT_THAT(queue.GetQueued<Toast>(), testing::IsEmpty());
    EXPECT_FALSE(queue.Show<EmptyScreen>());
    EXPECT_EQ(Logged("Cannot find screen EmptyScreen"), 1);
}

enum class Backdrop { None, Main, Weapons };

TEST(SceneStateViewSwitcher, SwitchesInactiveViewsAndViewsOfScenesThatLoadLater) {
    TestEngine engine;
    std::string heard;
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
    EXPECT_EQ(std::exchange(heard, ""), "atrue ");
    (void)Scenes::Load("Later", LoadMode::Additive);
    engine.RunFrames(2);
    EXPECT_EQ(std::exchange(heard, ""), "atrue bfalse ");
    SceneStateViewSwitcher<Backdrop>::SetState(Backdrop::Weapons);
    EXPECT_EQ(heard, "atrue btrue ");
    EXPECT_EQ(SceneStateViewSwitcher<Backdrop>::CurrentState(), Backdrop::Weapons);
}

} // namespace
} // namespace kovar
