#include "ui/menu_scene/user_controller_view.h"

#include "engine/canvas/canvas_group.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "ui/menu_scene/user_swipe_controller.h"

#include <algorithm>

namespace kovar {

void UserControllerView::Start() {
    for (const Handle<CanvasGroup>& hint : {swipeUpView, swipeDownView, swipeLeftView, swipeRightView, touchDownView}) {
        if (hint) {
            hint->Alpha = fadedAlpha;
        }
    }
    Subscribe();
}

void UserControllerView::Update() {
    if (!controller) {
        controller = Scenes::FindComponent<UserSwipeController>();
        Subscribe();
    }
}

void UserControllerView::Subscribe() {
    if (!controller || _subscribed) {
        return;
    }
    _subscribed = true;
    controller->onSwipe.Subscribe(this, &UserControllerView::OnSwipe);
    controller->onTouchDown.Subscribe(this, &UserControllerView::OnTouchDown);
}

void UserControllerView::OnDestroy() {
    StopAllRoutines();
    if (controller) {
        controller->onSwipe.Unsubscribe(this);
        controller->onTouchDown.Unsubscribe(this);
    }
}

void UserControllerView::OnSwipe(SwipeDirections direction) {
    switch (direction) {
    case SwipeDirections::Left: Light(swipeLeftView, leftRoutine); break;
    case SwipeDirections::Right: Light(swipeRightView, rightRoutine); break;
    case SwipeDirections::Up: Light(swipeUpView, upRoutine); break;
    case SwipeDirections::Down: Light(swipeDownView, downRoutine); break;
    case SwipeDirections::None: break;
    }
}

void UserControllerView::OnTouchDown() {
    Light(touchDownView, touchRoutine);
}

void UserControllerView::Light(const Handle<CanvasGroup>& hint, RoutineHandle& routine) {
    routine.Stop();
    if (hint) {
        routine = StartRoutine(Fade(hint));
    }
}

Routine UserControllerView::Fade(Handle<CanvasGroup> hint) {
    co_await Tween(hint, fadedAlpha, fullAlpha, fadeInDuration);
    co_await WaitSeconds{std::max(totalDuration - (fadeInDuration + fadeOutDuration), 0.0f)};
    co_await Tween(hint, fullAlpha, fadedAlpha, fadeOutDuration);
}

Routine UserControllerView::Tween(Handle<CanvasGroup> hint, float from, float to, float seconds) {
    for (float passed = 0; passed < seconds && hint; passed += Time::Delta()) {
        hint->Alpha = from + (to - from) * (passed / seconds);
        co_await NextFrame{};
    }
    if (hint) {
        hint->Alpha = to;
    }
}

} // namespace kovar
