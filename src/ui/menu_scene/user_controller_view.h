#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "ui/framework/tween_wrappers.h"

#include <optional>

namespace kovar {

class CanvasGroup;
class UserSwipeController;
enum class SwipeDirections;

/// Hints of the gestures that light up for a moment when the player makes one.
class UserControllerView final : public Component {
public:
    /// Found in the loaded scenes when left empty.
    Handle<UserSwipeController> controller;
    Handle<CanvasGroup> swipeUpView;
    Handle<CanvasGroup> swipeDownView;
    Handle<CanvasGroup> swipeLeftView;
    Handle<CanvasGroup> swipeRightView;
    Handle<CanvasGroup> touchDownView;
    float fadedAlpha = 0.35f;
    float fullAlpha = 0.85f;
    float fadeInDuration = 0.1f;
    /// In all, from the start of the fade in to the end of the fade out.
    float totalDuration = 2;
    float fadeOutDuration = 0.5f;

    void OnSwipe(SwipeDirections direction);
    void OnTouchDown();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Light(std::optional<TweenCanvasFader>& fader, RoutineHandle& routine);
    Routine Fade(TweenCanvasFader& fader);

    /// One for each hint that there is.
    std::optional<TweenCanvasFader> upFader;
    std::optional<TweenCanvasFader> downFader;
    std::optional<TweenCanvasFader> rightFader;
    std::optional<TweenCanvasFader> leftFader;
    std::optional<TweenCanvasFader> touchFader;
    RoutineHandle upRoutine;
    RoutineHandle downRoutine;
    RoutineHandle rightRoutine;
    RoutineHandle leftRoutine;
    RoutineHandle touchRoutine;
    bool _subscribed = false;
};

} // namespace kovar
