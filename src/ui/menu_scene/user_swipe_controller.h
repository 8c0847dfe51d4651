#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/input/key_code.h"
#include "engine/scene/component.h"

namespace kovar {

enum class SwipeDirections { None, Left, Right, Up, Down };

using SwipeEvent = Event<SwipeDirections>;

namespace TouchUtils {

/// The direction of a swipe from `down` to `up` (screen pixels, y up), or None while it is shorter than `sensitivity`
/// on both axes. A diagonal counts as horizontal.
SwipeDirections GetSwipeDirection(Vec2 positionDown, Vec2 positionUp, float sensitivity);

} // namespace TouchUtils

/// Turns the first finger's swipes, at most one for each touch, and the arrow keys into swipe directions; a touch
/// that begins on the interface, and the space key, into a touch-down. A touch that began while it was off makes no
/// swipe.
class UserSwipeController final : public Component {
public:
    /// Pixels.
    float swipeSensitivity = 100;
    Vec2 touchPosDown{};
    Vec2 touchPosUp{};
    /// The touch began on the interface: it makes no swipe.
    bool controllsRestricted = false;
    /// This touch has made its swipe.
    bool actionCaught = false;
    KeyCode keySwipeUp = KeyCode::UpArrow;
    KeyCode keySwipeDown = KeyCode::DownArrow;
    KeyCode keySwipeRight = KeyCode::RightArrow;
    KeyCode keySwipeLeft = KeyCode::LeftArrow;
    KeyCode keyTouch = KeyCode::Space;

    SwipeEvent onSwipe;
    Event<> onTouchDown;

protected:
    void Wake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace kovar
