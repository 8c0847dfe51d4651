/*
 * Checks the match HUD from its data outward: the progress arithmetic, then the touch and keyboard
 * controls, then the indicators that draw that progress. Pure calculations are tested on plain
 * calls. Controls and indicators are spawned into a test engine, fed touches, keys, mouse moves,
 * values or signals, and then read back through their public state. Cases in a loop often share
 * one spawned object, so the order of inputs matters: a captured finger, a hidden bar or a toggle
 * state carries over to the next step.
 */
#include "engine/canvas/image_view.h"
#include "engine/canvas/rect_transform.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/signals.h"
#include "match/gameplay/weapons/server_frames.h"
#include "match/net/entity_events.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"
#include "ui/match/hud_controls.h"
#include "ui/match/hud_data.h"
#include "ui/match/hud_indicators.h"
#include "ui/match/stick_control.h"

#include <gmock/gmock.h>

#include <cmath>

namespace kovar {
namespace {

// Progress is elapsed frames over duration, clamped to 0..1: frame 20 from start 10 over 20 gives
// 10 / 20 = 0.5, and frame 40 gives 1.5, cut to 1. A start of Never counts as finished. With a
// zero duration there is nothing to divide by, so the result is a step: 0 at frame 9, before the
// start, and 1 from frame 10 on.
TEST(HudDataTest, ProgressStaysInZeroToOneForNeverZeroAndNegativeDurations) {
    struct Case {
        int Frame, Start, Duration;
        float Expected;
    };
    for (const Case& c : {Case{10, 10, 20, 0}, Case{20, 10, 20, 0.5f}, Case{40, 10, 20, 1}, Case{5, 10, 20, 0},
                          Case{100, ServerFrames::Never, 30, 1}, Case{0, ServerFrames::Never, 0, 1}, Case{11, 10, 0, 1},
                          Case{10, 10, 0, 1}, Case{9, 10, 0, 0}, Case{9, 10, -3, 0},
                          Case{std::numeric_limits<int>::max(), ServerFrames::Never, 1, 1}}) {
        const float progress = HUDData::Progress(c.Frame, c.Start, c.Duration);
        EXPECT_TRUE(std::isfinite(progress));
        EXPECT_FLOAT_EQ(progress, c.Expected) << c.Frame << " " << c.Start << " " << c.Duration;
    }

    // Readiness and ammunition are separate questions: fresh data is ready and out of ammo at
    // once. A reload at 0.4 makes the weapon busy, and reaching 1 frees it again.
    HUDData data;
    EXPECT_TRUE(data.WeaponIsReady());
    EXPECT_TRUE(data.OutOfAmmo());
    data.ReloadingProgress.Set(0.4f);
    EXPECT_TRUE(data.WeaponIsBusy());
    data.ReloadingProgress.Set(1);
    data.CurrentClip.Set(3);
    EXPECT_TRUE(data.WeaponIsReady());
    EXPECT_FALSE(data.OutOfAmmo());
}

// Base classes are constructed before members, so the engine already exists when _ui binds to it.
// The framework builds a new fixture for each test, which keeps spawned objects and held keys from
// leaking between tests.
class HudControlsTest : public testing::Test, public TestEngine {
protected:
    UiDriver _ui{*this};
};

TEST_F(HudControlsTest, StickFollowsOnlyItsFingerWithDeadZoneAndMaximumTravel) {
    StickControl& stick = Spawn<StickControl>([](StickControl& s) {
        s._screenHeightRelativeMaxTravel = 0.1f;
        s._deadZone = 10;
    });
    // The anchors cover the lower left quarter, which on the 2000 by 1000 screen below means x up
    // to 1000 and y up to 500. That puts x = 1500 outside and (300, 300) inside.
    RectTransform& region = RectTransform::Of(stick.Object());
    region.AnchorMin = {0, 0};
    region.AnchorMax = {0.5f, 0.5f};
    RunFrames();
    // Maximum travel is worked out here from the screen height, 0.1 * 1000 = 100, so a changed
    // field takes effect only after another Measure.
    stick.Measure(1000, 0);
    ASSERT_FLOAT_EQ(stick.MaxTravel(), 100);
    const Vec2 screen(2000, 1000);
    const auto frame = [&](std::initializer_list<Touch> touches) {
        stick.HandleTouches(std::vector<Touch>(touches), screen);
        return stick.ControlValue;
    };
    // Outside the region: ignored.
    EXPECT_EQ(frame({{.FingerId = 0, .Position = {1500, 200}, .Phase = TouchPhase::Began}}), Vec2());
    EXPECT_EQ(frame({{.FingerId = 0, .Position = {1600, 200}, .Phase = TouchPhase::Moved}}), Vec2());
    // Inside: captured, and the value moves from the next report on.
    EXPECT_EQ(frame({{.FingerId = 1, .Position = {300, 300}, .Phase = TouchPhase::Began}}), Vec2());
    struct Case {
        Vec2 To;
        Vec2 Expected;
    };
    // Offsets count from where the finger went down, (300, 300), not from the previous case. Five
    // pixels fall in the dead zone of 10; exactly 10 already passes and gives 10 / 100 = 0.1, so
    // the zone is not subtracted. 200 pixels clamp to 1.
    for (const Case& c : {Case{{305, 300}, {0, 0}}, Case{{310, 300}, {0.1f, 0}}, Case{{300, 350}, {0, 0.5f}},
                          Case{{100, 300}, {-1, 0}}, Case{{300, 100}, {0, -1}}}) {
        // The uncaptured finger comes first in the list and is also moving, so a stick that simply
        // took the first touch would fail here.
        const Vec2 value = frame({{.FingerId = 0, .Position = {1700, 200}, .Phase = TouchPhase::Moved},
                                  {.FingerId = 1, .Position = c.To, .Phase = TouchPhase::Moved}});
        EXPECT_NEAR(value.x, c.Expected.x, 1e-5f) << c.To.x << "," << c.To.y;
        EXPECT_NEAR(value.y, c.Expected.y, 1e-5f) << c.To.x << "," << c.To.y;
    }
    // Lifting the finger zeroes the value even though its last position is far from the start.
    EXPECT_EQ(frame({{.FingerId = 1, .Position = {300, 100}, .Phase = TouchPhase::Ended}}), Vec2());

    stick.Measure(1000, 300);
    // With no travel allowed, a drag of 100 pixels has to yield zero instead of a division by
    // zero.
    stick._screenHeightRelativeMaxTravel = 0;
    stick.Measure(1000, 300);
    EXPECT_EQ(frame({{.FingerId = 2, .Position = {100, 100}, .Phase = TouchPhase::Began}}), Vec2());
    EXPECT_EQ(frame({{.FingerId = 2, .Position = {200, 100}, .Phase = TouchPhase::Moved}}), Vec2());
}

TEST_F(HudControlsTest, StickInSlideModeGivesSpeedAndZeroForARestingFinger) {
    StickControl& stick = Spawn<StickControl>([](StickControl& s) {
        s._slideMode = true;
        s._sensivity = {1, 1};
    });
    RunFrames();
    stick.Measure(1000, 300);
    const Vec2 screen(1000, 1000);
    stick.HandleTouches(std::vector<Touch>{{.FingerId = 0, .Position = {100, 100}, .Phase = TouchPhase::Began}},
                        screen);
    // This movement gives the stick something to report, so the resting finger that follows shows
    // that an old speed is not kept.
    stick.HandleTouches(std::vector<Touch>{{.FingerId = 0,
                                            .Position = {110, 100},
                                            .DeltaPosition = {10, 0},
                                            .DeltaTime = 0.1f,
                                            .Phase = TouchPhase::Moved}},
                        screen);
    stick.HandleTouches(
        std::vector<Touch>{{.FingerId = 0, .Position = {110, 100}, .DeltaTime = 0.1f, .Phase = TouchPhase::Stationary}},
        screen);
    EXPECT_EQ(stick.ControlValue, Vec2());
    // Ten pixels in no time has no finite speed; the value must be zero.
    stick.HandleTouches(std::vector<Touch>{{.FingerId = 0,
                                            .Position = {110, 100},
                                            .DeltaPosition = {10, 0},
                                            .DeltaTime = 0,
                                            .Phase = TouchPhase::Moved}},
                        screen);
    EXPECT_EQ(stick.ControlValue, Vec2());
}

TEST_F(HudControlsTest, GrenadeKeyThrowsOnReleaseUnlessTheMouseWentDownIntoTheCancelZone) {
    struct Case {
        float MouseRise;
        bool Thrown;
        float Value;
    };
    // 250 units of mouse travel make a full deflection: -225 / 250 = -0.9 and -222.5 / 250 =
    // -0.89, while 300 clamps to 1. The first two lie on either side of the cancel threshold, so
    // -0.9 itself already cancels.
    for (const Case& c :
         {Case{-225, false, -0.9f}, Case{-222.5f, true, -0.89f}, Case{300, true, 1}, Case{0, true, 0}}) {
        HudJoystickButton& grenade = Spawn<HudJoystickButton>();
        RunFrames();
        _ui.MoveMouseTo({640, 360});
        _ui.KeyDown(KeyCode::G);
        _ui.MoveMouseBy({0, c.MouseRise});
        RunFrames();
        EXPECT_TRUE(grenade.IsCapturing());
        EXPECT_NEAR(grenade.Value(), c.Value, 1e-4f) << c.MouseRise;
        EXPECT_EQ(grenade.IsInCancelZone(), !c.Thrown) << c.MouseRise;
        _ui.KeyUp(KeyCode::G);
        RunFrames();
        EXPECT_FALSE(grenade.IsCapturing());
        EXPECT_EQ(grenade.ActionStacked, c.Thrown) << c.MouseRise;
        // Disabling clears the latch.
        grenade.Object().SetActive(false);
        EXPECT_FALSE(grenade.ActionStacked);
        // The old button goes away before the next case, otherwise two of them would answer to the
        // same key.
        Destroy(grenade.Object());
        RunFrames();
    }

    HudJoystickButton& inverted = Spawn<HudJoystickButton>([](HudJoystickButton& g) { g.InversedControls = true; });
    RunFrames();
    _ui.KeyDown(KeyCode::G);
    // Inversion flips the value, -250 becoming +1, but the cancel zone still lies where the mouse
    // goes down.
    _ui.MoveMouseBy({0, -250});
    RunFrames();
    EXPECT_FLOAT_EQ(inverted.Value(), 1);
    EXPECT_TRUE(inverted.IsInCancelZone());
    _ui.KeyUp(KeyCode::G);
}

TEST_F(HudControlsTest, ButtonsHoldAndTogglesFlipByKeyAndAToggleAlwaysTells) {
    SimpleHudButton& button = Spawn<SimpleHudButton>([](SimpleHudButton& b) { b._keyCode = KeyCode::R; });
    SimpleHudToggle& toggle = Spawn<SimpleHudToggle>([](SimpleHudToggle& t) { t._keyCode = KeyCode::C; });
    // Declared before the subscription, so it is destroyed after the listener that holds a
    // reference to it.
    std::vector<bool> told;
    const Subscription listening = toggle.onSwitch.Listen([&](bool on) { told.push_back(on); });
    RunFrames();
    _ui.KeyDown(KeyCode::R);
    RunFrames();
    EXPECT_TRUE(button.Pressed());
    // Interaction is switched off before the key goes up, so the button misses the release and
    // stays pressed until it is disabled.
    button.SetInteractable(false);
    _ui.KeyUp(KeyCode::R);
    RunFrames();
    // A button that is not interactable stops sampling its key.
    EXPECT_TRUE(button.Pressed());
    button.Object().SetActive(false);
    EXPECT_FALSE(button.Pressed());

    _ui.Press(KeyCode::C);
    EXPECT_TRUE(toggle.IsOn());
    // The toggle is already on, yet setting it again still notifies; this call accounts for the
    // second true in the list.
    toggle.SetIsOn(true);
    _ui.Press(KeyCode::C);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_THAT(told, testing::ElementsAre(true, true, false));
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

TEST(HudIndicatorsTest, TheDamageArrowTurnsTowardsTheSourceAsSeenFromAbove) {
    struct Case {
        Vec3 Forward, Towards;
        float Angle;
    };
    // Angles are in degrees and positive to the left: facing +z, a source at -x gives 90 and one
    // at +x gives -90. Height is ignored, so (0, 3, -5) is plainly behind at 180. A zero direction
    // gives 0.
    for (const Case& c :
         {Case{{0, 0, 1}, {0, 0, 5}, 0}, Case{{0, 0, 1}, {0, 3, -5}, 180}, Case{{0, 0, 1}, {-2, 0, 0}, 90},
          Case{{0, 0, 1}, {2, 0, 0}, -90}, Case{{1, 0, 0}, {1, 0, 1}, 45}, Case{{0, 0, 1}, {0, 0, 0}, 0}}) {
        EXPECT_NEAR(DamageSourceIndicator::AngleTo(c.Forward, c.Towards), c.Angle, 1e-3f)
            << c.Towards.x << "," << c.Towards.z;
    }
}

TEST_F(HudControlsTest, IndicatorsShowOnlyWhileTheirProgressRuns) {
    Container& container = ContainerHolder::Container();
    container.RegisterSingleton<HUDData>();
    container.RegisterSingleton<SignalBus>();
    const Handle<HUDData> data = container.Resolve<HUDData>();
    // The returned handle goes into the indicator's image field before the first frame runs. The
    // word template is needed because the indicator's type depends on the lambda's parameter.
    const auto withFill = [](auto& indicator) {
        indicator.Object().template Add<ImageView>();
        return indicator.Object().template GetComponent<ImageView>();
    };
    auto& reload = Spawn<ReloadingProgressbar>();
    reload._progressbar = withFill(reload);
    auto& charge = Spawn<ChargeWeaponIndicator>();
    charge._image = withFill(charge);
    auto& planting = Spawn<PlantingProgressbar>();
    planting._progressbar = withFill(planting);
    RunFrames();
    EXPECT_FALSE(reload.Object().IsActiveSelf()) << "hidden at the start";
    struct Case {
        float Progress;
        bool Shown;
    };
    // Both ends hide, and even 0.0001 shows. Values are checked without running a frame, so
    // indicators must react inside Set. The reload bar deactivates its own object at 1 and has to
    // come back at 0.0001, so it must keep listening while inactive.
    for (const Case& c : {Case{0.5f, true}, Case{1, false}, Case{0.0001f, true}, Case{0, false}}) {
        data->ReloadingProgress.Set(c.Progress);
        data->WeaponChargingProgress.Set(c.Progress);
        EXPECT_EQ(reload.Object().IsActiveSelf(), c.Shown) << c.Progress;
        EXPECT_EQ(charge._image->IsEnabled(), c.Shown) << c.Progress;
        EXPECT_FLOAT_EQ(reload._progressbar->FillAmount, c.Progress);
    }

    SignalBus& bus = *container.Resolve<SignalBus>();
    EXPECT_FALSE(planting.Object().IsActiveSelf());
    // Planting is driven by signals instead of HUDData, and an abort hides the bar whatever
    // progress it had reached.
    bus.FireSignal(PlantingStarted{});
    bus.FireSignal(BombPlantingProgressSignal{.NormalizedProgress = 0.3f});
    EXPECT_TRUE(planting.Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(planting._progressbar->FillAmount, 0.3f);
    bus.FireSignal(PlantingAborted{});
    EXPECT_FALSE(planting.Object().IsActiveSelf());

    auto& blinking = Spawn<BlinkingColor>();
    auto& bomb = Spawn<BombIcon>([&](BombIcon& icon) { icon._blinkingColor = blinking; });
    // Blink speed grows as 1 + 2 * timer, so 0.5 gives 2, and it stops at 3 once the timer passes
    // 1. Unlike the progress bars, the icon is still shown at exactly 1 and hides only beyond it.
    for (const auto& [timer, shown, speed] : {std::tuple{0.0f, false, 1.0f}, std::tuple{0.5f, true, 2.0f},
                                              std::tuple{1.0f, true, 3.0f}, std::tuple{1.2f, false, 3.0f}}) {
        bomb.SetNormalizedTimer(timer);
        EXPECT_EQ(bomb.Object().IsActiveSelf(), shown) << timer;
        EXPECT_FLOAT_EQ(blinking.SpeedCoeff, speed) << timer;
    }
}

} // namespace
} // namespace kovar
