/*
 * Polls the keys and the first touch on each update and raises swipe and touch-down events. A
 * touch is judged where it begins: on the interface it raises a touch-down and is barred from
 * swiping, elsewhere its distance from that point is tested until it makes a swipe. The swipe is
 * thus raised while the finger is still down, not at its release.
 */
#include "ui/menu_scene/user_swipe_controller.h"

#include "engine/canvas/canvas.h"
#include "engine/input/input.h"

#include <cmath>

namespace kovar {

// With a sensitivity of 100, a move by (120, -90) is Right and one by (30, -110) is Down; equal
// distances count as horizontal.
SwipeDirections TouchUtils::GetSwipeDirection(Vec2 positionDown, Vec2 positionUp, float sensitivity) {
    const float dx = std::abs(positionUp.x - positionDown.x);
    const float dy = std::abs(positionUp.y - positionDown.y);
    if (dx < sensitivity && dy < sensitivity) {
        return SwipeDirections::None;
    }
    if (dy > dx) {
        return positionUp.y < positionDown.y ? SwipeDirections::Down : SwipeDirections::Up;
    }
    return positionDown.x < positionUp.x ? SwipeDirections::Right : SwipeDirections::Left;
}

// Clearing drops earlier handlers, so listeners have to subscribe after this has run.
void UserSwipeController::Wake() {
    onSwipe.Clear();
    onTouchDown.Clear();
}

void UserSwipeController::OnEnable() {
    // A finger that is already down has no start position recorded, so it stays barred until it
    // lifts or a new touch begins.
    controllsRestricted = !Input::Touches().empty();
    actionCaught = false;
}

void UserSwipeController::Update() {
    // Keys ignore the touch flags, and several pressed in the same frame raise an event each.
    if (Input::WentDown(keySwipeUp)) {
        onSwipe.Raise(SwipeDirections::Up);
    }
    if (Input::WentDown(keySwipeDown)) {
        onSwipe.Raise(SwipeDirections::Down);
    }
    if (Input::WentDown(keySwipeRight)) {
        onSwipe.Raise(SwipeDirections::Right);
    }
    if (Input::WentDown(keySwipeLeft)) {
        onSwipe.Raise(SwipeDirections::Left);
    }
    if (Input::WentDown(keyTouch)) {
        onTouchDown.Raise();
    }

    const std::span<const Touch> touches = Input::Touches();
    if (touches.empty()) {
        return;
    }
    const Touch& touch = touches.front();
    switch (touch.Phase) {
    case TouchPhase::Began:
        touchPosDown = touchPosUp = touch.Position;
        controllsRestricted = false;
        actionCaught = false;
        if (Canvas::Raycast(touch.Position)) {
            controllsRestricted = true;
            onTouchDown.Raise();
        }
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!controllsRestricted && !actionCaught) {
            touchPosUp = touch.Position;
            const SwipeDirections direction = TouchUtils::GetSwipeDirection(touchPosDown, touchPosUp, swipeSensitivity);
            if (direction != SwipeDirections::None) {
                onSwipe.Raise(direction);
                actionCaught = true;
            }
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        controllsRestricted = false;
        actionCaught = false;
        break;
    }
}

} // namespace kovar
