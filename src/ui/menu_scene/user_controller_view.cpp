/*
 * Keeps up to five hints dimmed and brightens the matching one for a moment on a swipe or a
 * touch-down. The controller's events lead to Light, which stops that hint's running routine and
 * starts Fade anew. Each hint has its own fader and routine, so several can be lit at once.
 */
#include "ui/menu_scene/user_controller_view.h"

#include "engine/canvas/canvas_group.h"
#include "engine/scene/scenes.h"
#include "ui/menu_scene/user_swipe_controller.h"

#include <algorithm>

namespace kovar {

void UserControllerView::Start() {
    // A hint left unset gets no fader, and Light then passes over it.
    const auto make = [this](const Handle<CanvasGroup>& hint, std::optional<TweenCanvasFader>& fader) {
        if (hint) {
            fader.emplace(*hint);
            fader->SetAlpha(fadedAlpha);
        }
    };
    make(swipeUpView, upFader);
    make(swipeDownView, downFader);
    make(swipeLeftView, leftFader);
    make(swipeRightView, rightFader);
    make(touchDownView, touchFader);
    Subscribe();
}

void UserControllerView::Update() {
    if (!controller) {
        controller = Scenes::FindComponent<UserSwipeController>();
        Subscribe();
    }
}

void UserControllerView::Subscribe() {
    // Start and Update both come here; the flag keeps the handlers from being added twice.
    if (!controller || _subscribed) {
        return;
    }
    _subscribed = true;
    controller->onSwipe.Subscribe(this, &UserControllerView::OnSwipe);
    controller->onTouchDown.Subscribe(this, &UserControllerView::OnTouchDown);
}

void UserControllerView::OnDestroy() {
    // Routines stop before the faders, so that none can begin a fade out on a fader already
    // stopped.
    StopAllRoutines();
    for (std::optional<TweenCanvasFader>* fader : {&upFader, &downFader, &rightFader, &leftFader, &touchFader}) {
        if (*fader) {
            (*fader)->Stop();
        }
    }
    if (controller) {
        controller->onSwipe.Unsubscribe(this);
        controller->onTouchDown.Unsubscribe(this);
    }
}

void UserControllerView::OnSwipe(SwipeDirections direction) {
    switch (direction) {
    case SwipeDirections::Left: Light(leftFader, leftRoutine); break;
    case SwipeDirections::Right: Light(rightFader, rightRoutine); break;
    case SwipeDirections::Up: Light(upFader, upRoutine); break;
    case SwipeDirections::Down: Light(downFader, downRoutine); break;
    case SwipeDirections::None: break;
    }
}

void UserControllerView::OnTouchDown() {
    Light(touchFader, touchRoutine);
}

void UserControllerView::Light(std::optional<TweenCanvasFader>& fader, RoutineHandle& routine) {
    // Otherwise the earlier routine would wake up later and dim the hint in the middle of its new
    // run.
    routine.Stop();
    // The cinematic behind hears the gestures also while another screen hides the hints.
    if (fader && fader->TargetCanvasGroup && Object().IsActive()) {
        routine = StartRoutine(Fade(*fader));
    }
}

Routine UserControllerView::Fade(TweenCanvasFader& fader) {
    // With the default durations, 2 - (0.1 + 0.5) leaves 1.4 seconds at full alpha. Fades longer
    // than the total give no hold, and the run then exceeds the total.
    const float hold = std::max(totalDuration - (fadeInDuration + fadeOutDuration), 0.0f);
    fader.Transit(fadedAlpha, fullAlpha, fadeInDuration);
    co_await WaitSeconds{fadeInDuration + hold};
    fader.Transit(fullAlpha, fadedAlpha, fadeOutDuration);
}

} // namespace kovar
