/*
 * Posts raw input events and checks what the game sees in each following frame. Events wait in a
 * queue until frames run, and a frame takes only as many as it can show without hiding a change.
 * The tests step frame by frame for that reason, since pressed, released and the touch phases last
 * for one frame each.
 */
#include "engine/input/input.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

// Puts the three flags into one text, so that a comparison also catches a flag set when it should
// not be.
std::string StateOf(KeyCode key) {
    return std::string(Input::WentDown(key) ? "down " : "") + (Input::IsHeld(key) ? "held" : "") +
           (Input::WentUp(key) ? "up" : "");
}

TEST(InputTest, EachOfTwoClicksWithinOneFrameIsSeenWhereItWasMade) {
    TestEngine engine;
    for (const float x : {10.0f, 20.0f}) {
        Input::Post(MouseMoveInput{{x, 0}});
        Input::Post(KeyInput{KeyCode::MouseLeft, true});
        Input::Post(KeyInput{KeyCode::MouseLeft, false});
    }
    // Ten events are not needed to need five frames: a press and its release never share one, and
    // the move to 20 waits for the second press.
    for (const auto& [state, x] : {std::pair{"down held", 10}, {"up", 10}, {"down held", 20}, {"up", 20}, {"", 20}}) {
        engine.RunFrames();
        EXPECT_EQ(StateOf(KeyCode::MouseLeft), state);
        EXPECT_EQ(Input::MousePosition().x, x);
    }
}

TEST(InputTest, OnAMobilePlatformTheMouseIsAFingerThatGoesThroughEveryPhase) {
    TestEngine engine({.IsMobile = true});
    Input::Post(MouseMoveInput{{5, 5}});
    Input::Post(KeyInput{KeyCode::MouseLeft, true});
    Input::Post(MouseMoveInput{{8, 5}});
    Input::Post(MouseMoveInput{{9, 5}});
    Input::Post(KeyInput{KeyCode::MouseLeft, false});
    // Both moves fall into one frame, so the step is 3 + 1 = 4, measured from where the finger
    // began.
    for (const auto& [phase, step] :
         {std::pair{TouchPhase::Began, 0}, {TouchPhase::Moved, 4}, {TouchPhase::Ended, 0}}) {
        engine.RunFrames();
        ASSERT_EQ(Input::Touches().size(), 1u);
        EXPECT_EQ(Input::Touches()[0].Phase, phase);
        EXPECT_EQ(Input::Touches()[0].DeltaPosition.x, step);
    }
    // An ended touch is still listed for its last frame and is gone in the next.
    engine.RunFrames();
    EXPECT_TRUE(Input::Touches().empty());
}

TEST(InputTest, ALockedCursorMovesOnVirtuallyAndComesBackWhereItWas) {
    TestEngine engine;
    Input::Post(MouseMoveInput{{100, 700}});
    engine.RunFrames();
    Input::SetCursorLocked(true);
    // Carries a position and a movement. While locked the position is ignored and the movement is
    // added, giving 700 + 300 = 1000.
    Input::Post(MouseMoveInput{{0, 0}, {0, 300}});
    engine.RunFrames();
    EXPECT_EQ(Input::MousePosition(), Vec2(100, 1000));
    // The axes scale the movement by a tenth.
    EXPECT_FLOAT_EQ(Input::MouseAxes().y, 30);
    Input::SetCursorLocked(false);
    engine.RunFrames();
    // No event is posted after unlocking; the position from before the lock returns by itself.
    EXPECT_EQ(Input::MousePosition(), Vec2(100, 700));
}

TEST(InputTest, LosingTheFocusLetsGoOfKeysAndFingers) {
    TestEngine engine;
    Input::Post(KeyInput{KeyCode::W, true});
    Input::Post(TouchInput{7, TouchPhase::Began});
    engine.RunFrames();
    EXPECT_EQ(Input::KeyboardAxes(), Vec2(0, 1));
    // No release is posted for the key or the finger, so the loss of focus alone must end both.
    engine.SetFocused(false);
    engine.RunFrames();
    EXPECT_EQ(StateOf(KeyCode::W), "up");
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Canceled);
}

} // namespace
} // namespace kovar
