/*
 * Tests the moving scene behind the menu in parts, on a bare engine with small hand-built objects
 * in place of the real menu. Swipes, from a finger or an arrow key, pass from the swipe controller
 * to whatever is wired to it: the timeline controller, which jumps between markers, and the view
 * that lights the hints. The switcher changes scenes as timelines end, and the drag rotator is
 * called directly. Most checks depend on elapsed time, so the runs between them add up and cannot
 * be reordered.
 */
#include "engine/animation/timeline.h"
#include "engine/canvas/canvas_group.h"
#include "engine/io/preferences.h"
#include "support/kit_samples.h"
#include "support/log_watch.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"
#include "ui/menu_scene/drag_rotator.h"
#include "ui/menu_scene/timeline_animation_switcher.h"
#include "ui/menu_scene/timeline_user_controller.h"
#include "ui/menu_scene/user_controller_view.h"
#include "ui/menu_scene/user_swipe_controller.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

TEST(TouchUtils, ASwipeMustTravelFarEnoughAndADiagonalIsHorizontal) {
    struct Case {
        Vec2 To;
        SwipeDirections Expected;
    };
    // The limit is 100 on the longer axis. A move of (99, 99) is too short on both, although its
    // diagonal is about 140, while exactly 100 is enough. With (120, 120) the axes tie and the
    // horizontal one wins; positive y is up.
    for (const Case& each : {Case{{99, 99}, SwipeDirections::None}, Case{{100, 0}, SwipeDirections::Right},
                             Case{{120, 120}, SwipeDirections::Right}, Case{{-120, 120}, SwipeDirections::Left},
                             Case{{30, 150}, SwipeDirections::Up}, Case{{-30, -150}, SwipeDirections::Down}}) {
        EXPECT_EQ(TouchUtils::GetSwipeDirection({500, 500}, Vec2(500) + each.To, 100), each.Expected)
            << each.To.x << " " << each.To.y;
    }
}

/// Timelines of ten seconds, with jump markers at 2, 5 and 8.
class Cinematics : public testing::Test {
protected:
    static std::shared_ptr<Timeline> MakeTimeline() {
        auto timeline = std::make_shared<Timeline>();
        timeline->Motion = std::make_shared<AnimationClip>("Shot", 10);
        auto track = std::make_shared<JumpTrack>();
        // Added out of order on purpose of the later check: the controller has to sort the markers
        // by time itself.
        for (const float time : {8.0f, 2.0f, 5.0f}) {
            auto marker = std::make_shared<JumpMarker>();
            marker->Time = time;
            // The last marker, at 8, refuses a jump forward and the first, at 2, refuses one back;
            // the marker at 5 allows both.
            marker->allowForwardJump = time < 8;
            marker->allowBackwardJump = time > 2;
            track->Markers.push_back(marker);
        }
        timeline->RootTracks = {track};
        return timeline;
    }

    // The engine comes first because the driver is built from it.
    TestEngine _engine;
    UiDriver _ui{_engine};
};

TEST_F(Cinematics, EachVisitGoesOnWithTheNextSceneAndRemembersIt) {
    // The stored index is the last of three scenes, so the next visit has to wrap round from 2 to
    // 0.
    Preferences::SetInt(TimelineAnimationSwitcher::MenuSceneIndexKey, 2);
    TimelineAnimationSwitcher* switcher = nullptr;
    std::vector<TimelinePlayer*> players;
    Instantiate([&](SceneObject& root) {
        auto& jumps = root.Add<TimelineUserController>();
        switcher = &root.Add<TimelineAnimationSwitcher>();
        switcher->userController = jumps;
        for (int i = 0; i < 3; ++i) {
            SceneObject& scene = root.AddChild("Scene" + std::to_string(i));
            auto& player = scene.Add<TimelinePlayer>();
            player.Asset = MakeTimeline();
            // With automatic play off, a playing timeline can only have been started by the
            // switcher.
            player.PlayAutomatically = false;
            players.push_back(&player);
            switcher->scenes.push_back({.director = player, .sceneRoot = scene});
        }
    });
    _engine.RunFrames(2);
    EXPECT_EQ(TimelineAnimationSwitcher::SceneIndex(), 0);
    EXPECT_TRUE(players[0]->Object().IsActive());
    EXPECT_FALSE(players[1]->Object().IsActive());
    EXPECT_TRUE(players[0]->IsPlaying());
    // The timeline lasts ten seconds; the rest leaves time for the switch to the next scene, whose
    // index is stored in turn.
    _engine.RunSeconds(10.5);
    EXPECT_EQ(TimelineAnimationSwitcher::SceneIndex(), 1);
    EXPECT_FALSE(players[0]->Object().IsActive());
    EXPECT_TRUE(players[1]->IsPlaying());
}

TEST_F(Cinematics, ASwipeJumpsBetweenMarkersWhereTheLastMarkerAllowsIt) {
    TimelinePlayer* player = nullptr;
    TimelineUserController* jumps = nullptr;
    UserSwipeController* swipes = nullptr;
    Instantiate([&](SceneObject& root) {
        player = &root.Add<TimelinePlayer>();
        player->Asset = MakeTimeline();
        swipes = &root.Add<UserSwipeController>();
        jumps = &root.Add<TimelineUserController>();
        jumps->controller = *swipes;
    });
    // Init collects the markers from the player's timeline and must come before the swipes, which
    // look for their target among them.
    jumps->Init(*player);
    ASSERT_EQ(jumps->jumpMarkers.size(), 3u);
    EXPECT_EQ(jumps->jumpMarkers.front()->Time, 2);
    _engine.RunFrames(2);
    _ui.Press(KeyCode::RightArrow);
    EXPECT_LT(player->Time(), 1) << "nothing before the first marker is passed";

    // Playback passes the marker at 2, which becomes the current one with index 0. From here a
    // swipe has a marker to start from, and the first one leads to 5.
    _engine.RunSeconds(2.2);
    EXPECT_EQ(jumps->currentMarkerIndex, 0);
    _ui.Press(KeyCode::RightArrow);
    EXPECT_NEAR(player->Time(), 5, 0.1);
    EXPECT_EQ(jumps->currentMarkerIndex, 1);
    _ui.Press(KeyCode::RightArrow);
    EXPECT_NEAR(player->Time(), 8, 0.1);
    EXPECT_FALSE(jumps->forwardAllowed);
    _ui.Press(KeyCode::RightArrow);
    EXPECT_NEAR(player->Time(), 8, 0.1) << "the last marker keeps it";
    // The marker at 8 forbids only the way forward, so the way back to 5 stays open.
    _ui.Press(KeyCode::LeftArrow);
    EXPECT_NEAR(player->Time(), 5, 0.1);

    // Without a jump track.
    Instantiate([&](SceneObject& root) {
        // A timeline with no tracks at all must be reported in the log and not break Init.
        auto& bare = root.Add<TimelinePlayer>();
        bare.Asset = std::make_shared<Timeline>();
        jumps->Init(bare);
    });
    EXPECT_EQ(Logged("Timeline DOESN'T HAVE a JumpTrack"), 1);
}

TEST_F(Cinematics, ATouchOnTheInterfaceMakesNoSwipe) {
    UserSwipeController* swipes = nullptr;
    Instantiate([&](SceneObject& root) { swipes = &root.Add<UserSwipeController>(); });
    std::vector<SwipeDirections> seen;
    int touches = 0;
    swipes->onSwipe.Subscribe(swipes, [&](SwipeDirections direction) { seen.push_back(direction); });
    swipes->onTouchDown.Subscribe(swipes, [&] { ++touches; });
    ShowOnCanvas([](kit::Node root) { root.AddButton("Button", "Go").At(kit::Left).Size(300, 300); });
    _engine.RunFrames(2);

    const Vec2 button = _ui.PointOf("Button");
    // The touch starts on the button and then travels 500 units, far enough for a swipe. The
    // controller still reports the touch itself, but where it began rules the swipe out.
    _ui.FingerDown(0, button);
    for (int step = 1; step <= 5; ++step) {
        _ui.FingerMove(0, button + Vec2(100.0f * static_cast<float>(step), 0));
    }
    _ui.FingerUp(0);
    EXPECT_EQ(touches, 1);
    EXPECT_THAT(seen, testing::IsEmpty());

    // Far enough to the right of the button to begin over nothing. The finger then moves 300 units
    // in five steps, and the steps after the swipe is recognised must not add another.
    const Vec2 open = button + Vec2(900, 0);
    _ui.FingerDown(0, open);
    for (int step = 1; step <= 5; ++step) {
        _ui.FingerMove(0, open + Vec2(60.0f * static_cast<float>(step), 0));
    }
    _ui.FingerUp(0);
    EXPECT_THAT(seen, testing::ElementsAre(SwipeDirections::Right)) << "one swipe a touch";

    // A touch that began while the control was off, as a screen over the menu closed, is not its swipe.
    swipes->SetEnabled(false);
    _ui.FingerDown(0, open);
    swipes->SetEnabled(true);
    for (int step = 1; step <= 5; ++step) {
        _ui.FingerMove(0, open + Vec2(60.0f * static_cast<float>(step), 0));
    }
    _ui.FingerUp(0);
    // Still only the first swipe: switching the control on in the middle of a touch does not make
    // it follow that touch.
    EXPECT_EQ(seen.size(), 1u);
    _ui.FingerDown(0, open);
    _ui.FingerMove(0, open - Vec2(150, 0));
    _ui.FingerUp(0);
    EXPECT_THAT(seen, testing::ElementsAre(SwipeDirections::Right, SwipeDirections::Left)) << "the next one is";
}

// Follows one hint through its rise, hold and fade, then repeats the gesture during the fade. The
// times count from each key press: full at 0.2 and 1.3 seconds, fading at 1.7, and after the
// second press full at 1.3 and faded at 2.1.
TEST_F(Cinematics, AGesturesHintLightsUpForTwoSecondsAndAnotherStartsItAgain) {
    Instantiate([](SceneObject& root) { root.Add<UserSwipeController>(); });
    UserControllerView* view = nullptr;
    ShowOnCanvas([&](kit::Node root) {
        view = &root.With<UserControllerView>();
        // Both hints start at full alpha, so finding the right one dimmed after two frames shows
        // that the view did it.
        view->swipeLeftView = &root.AddIcon("Left", Icons::Back).Alpha(1).Get<CanvasGroup>();
        view->swipeRightView = &root.AddIcon("Right", Icons::Forward).Alpha(1).Get<CanvasGroup>();
    });
    _engine.RunFrames(2);
    const CanvasGroup& left = *view->swipeLeftView;
    const CanvasGroup& right = *view->swipeRightView;
    EXPECT_FLOAT_EQ(right.Alpha, view->fadedAlpha);

    _ui.Press(KeyCode::RightArrow);
    _engine.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(right.Alpha, view->fullAlpha);
    EXPECT_FLOAT_EQ(left.Alpha, view->fadedAlpha) << "only the gesture made";
    _engine.RunSeconds(1.1);
    EXPECT_FLOAT_EQ(right.Alpha, view->fullAlpha) << "held";
    _engine.RunSeconds(0.4);
    EXPECT_GT(right.Alpha, view->fadedAlpha);
    EXPECT_LT(right.Alpha, view->fullAlpha) << "fading";
    _ui.Press(KeyCode::RightArrow);
    _engine.RunSeconds(1.3);
    EXPECT_FLOAT_EQ(right.Alpha, view->fullAlpha) << "the second gesture holds it again";
    _engine.RunSeconds(0.8);
    EXPECT_FLOAT_EQ(right.Alpha, view->fadedAlpha);

    // Hidden behind another screen, the hints stay as they are.
    view->Object().SetActive(false);
    _ui.Press(KeyCode::RightArrow);
    _engine.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(right.Alpha, view->fadedAlpha);
}

// Calls the drag handlers directly, with no pointer involved. A drag of 10 units turns the model
// by -5 degrees, read as 355, and after the release it turns 20 degrees further the same way, to
// 335.
TEST_F(Cinematics, ADragTurnsTheModelAndItSpinsOnAtRelease) {
    DragRotator* rotator = nullptr;
    SceneObject* model = nullptr;
    Instantiate([&](SceneObject& root) {
        model = &root.AddChild("Model");
        rotator = &root.Add<DragRotator>();
        rotator->_content = *model;
    });
    rotator->OnBeginDrag({});
    rotator->OnDrag({.Delta = {10, 0}});
    EXPECT_NEAR(EulerAngles(model->LocalRotation()).y, 355, 0.01);
    rotator->OnEndDrag({});
    _engine.RunSeconds(1.1);
    EXPECT_NEAR(EulerAngles(model->LocalRotation()).y, 335, 0.05);
    // Brings an angle into the range of half a turn either way by whole turns: 540 - 360 is 180,
    // which stays positive, and 200 - 360 is -160.
    EXPECT_FLOAT_EQ(DragRotator::CorrentDeg(540), 180);
    EXPECT_FLOAT_EQ(DragRotator::CorrentDeg(200), -160);
}

} // namespace
} // namespace kovar
