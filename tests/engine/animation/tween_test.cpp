/*
 * Checks the easing curves by themselves, then tweens that change a canvas group's alpha and a
 * scene object's rotation, read partway and after the end. Each test sets the length of a frame
 * and runs frames or seconds, so a value can be read at a known point of its curve. A wrapper
 * remembers what it started, so the order of calls on one fader decides what a later call acts on.
 */
#include "engine/animation/transform_tweens.h"
#include "engine/canvas/canvas_group.h"
#include "support/test_engine.h"
#include "ui/framework/tween_wrappers.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by value up to `InOutFlash`; an ease added after that one would go unchecked.
    for (int ease = 0; ease <= static_cast<int>(Ease::InOutFlash); ++ease) {
        EXPECT_EQ(Eased(static_cast<Ease>(ease), 0), 0) << ease;
        EXPECT_EQ(Eased(static_cast<Ease>(ease), 1), 1) << ease;
        EXPECT_EQ(Eased(static_cast<Ease>(ease), 1.5f), 1) << ease;
    }
    EXPECT_NEAR(Eased(Ease::Linear, 0.25f), 0.25f, 1e-6f);
    // Only the ends are pinned: a back ease dips below zero on its way.
    EXPECT_LT(Eased(Ease::InBack, 0.2f), 0);
}

TEST(Tween, RunsOnAnInactiveTargetFromTheValueThatItHasWhenItStarts) {
    TestEngine engine;
    auto& group = Spawn<CanvasGroup>();
    group.Object().SetActive(false);
    const Tween fade = TweenValue(group, &CanvasGroup::Alpha, [](CanvasGroup& g, float a) { g.Alpha = a; }, 1.0f, 1);
    group.Alpha = 0.5f; // after the call, before the start
    engine.FrameSeconds = 0.25;
    engine.RunFrames(3);
    // Three frames of 0.25 s reach 0.75, where OutQuad gives 0.9375: 0.5 + 0.5 * 0.9375 is about
    // 0.969.
    EXPECT_NEAR(group.Alpha, 0.5f + 0.5f * Eased(Ease::OutQuad, 0.75f), 0.01f);
    engine.RunFrames(3);
    EXPECT_EQ(group.Alpha, 1);
    EXPECT_FALSE(fade.IsActive());
}

TEST(TweenWrappers, AFlashEndsOnItsTargetATurnGoesAllTheWayAndANewFadeTakesOver) {
    TestEngine engine;
    engine.FrameSeconds = 0.05;
    auto& group = Spawn<CanvasGroup>();
    TweenCanvasFader fader(group);
    fader.Blink(1, 0, 0.5f, 0.5f);
    engine.RunSeconds(0.5);
    EXPECT_NEAR(group.Alpha, 0, 0.01f);
    engine.RunSeconds(0.6);
    EXPECT_EQ(group.Alpha, 1);

    fader.Blink(1, 0, 0.5f, 0.5f);
    fader.EnableLoop();
    engine.RunSeconds(2.5);
    // Two whole blinks of 1 s and half of a third, which is the low point.
    EXPECT_NEAR(group.Alpha, 0, 0.01f) << "a looped blink keeps flashing";
    fader.Transit(0.2f, 1, 1);
    EXPECT_EQ(group.Alpha, 0.2f);
    engine.RunSeconds(0.5);
    EXPECT_NEAR(group.Alpha, 0.6f, 0.05f);

    SceneObject& spinner = Spawn<CanvasGroup>().Object();
    TweenTransformer turner(spinner);
    turner.RotateCircle(true, 2);
    engine.RunSeconds(1);
    EXPECT_NEAR(std::abs(EulerAngles(spinner.LocalRotation()).y), 180, 1) << "halfway round, not back where it was";
    engine.RunSeconds(0.5);
    EXPECT_NEAR(EulerAngles(spinner.LocalRotation()).y, 270, 1);
    engine.RunSeconds(1);
    // The remainder folds an angle such as 359.9 to -0.1, so either side of a full turn passes.
    EXPECT_NEAR(std::remainder(EulerAngles(spinner.LocalRotation()).y, 360.0f), 0, 0.5f);
}

// A loop goes to the last sequence that the wrapper started, even one that has since been stopped; only a wrapper
// that never held a sequence loops its single tween.
TEST(TweenWrappers, ALoopGoesToTheLastSequenceEvenAStoppedOne) {
    TestEngine engine;
    engine.FrameSeconds = 0.05;
    auto& fresh = Spawn<CanvasGroup>();
    TweenCanvasFader loops(fresh);
    loops.Transit(0, 1, 1);
    loops.EnableLoop();
    engine.RunSeconds(1.5);
    EXPECT_NEAR(fresh.Alpha, 0.5f, 0.06f) << "a fade that never followed a blink repeats";

    auto& group = Spawn<CanvasGroup>();
    TweenCanvasFader fader(group);
    fader.Blink(1, 0, 0.5f, 0.5f);
    engine.RunSeconds(0.25);
    fader.Transit(0, 1, 1);
    fader.EnableLoop();
    engine.RunSeconds(1.1);
    EXPECT_EQ(group.Alpha, 1);
    // Had the fade started over, alpha would be near 0.6 by now.
    engine.RunSeconds(0.5);
    EXPECT_EQ(group.Alpha, 1) << "the fade after a blink plays once";
    fader.DisableLoop();
    EXPECT_TRUE(fader.Running());
}

} // namespace
} // namespace kovar
