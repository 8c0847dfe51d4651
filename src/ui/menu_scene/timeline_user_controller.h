#pragma once

#include "engine/animation/timeline.h"
#include "engine/scene/component.h"

#include <vector>

namespace kovar {

class UserSwipeController;
enum class SwipeDirections;

/// A point of a menu cinematic to which the player may jump, and whether from here he may go on or back.
class JumpMarker final : public TimelineMarker {
public:
    bool allowForwardJump = false;
    bool allowBackwardJump = false;

    bool AllowForwardJump() const { return allowForwardJump; }
    bool AllowBackwardJump() const { return allowBackwardJump; }
};

/// The track of a cinematic that carries its jump markers.
class JumpTrack final : public MarkerTrack {};

/// Lets the player swipe the running cinematic to its next or its previous jump marker, where the marker passed last
/// allows it.
class TimelineUserController final : public Component, public ITimelineReceiver {
public:
    Handle<UserSwipeController> controller;
    Handle<TimelinePlayer> director;
    /// In order of time.
    std::vector<const JumpMarker*> jumpMarkers;
    int currentMarkerIndex = 0;
    bool forwardAllowed = false;
    bool backwardAllowed = false;

    void Init(TimelinePlayer& player);
    void JumpTo(int index);
    void JumpForward() { JumpTo(currentMarkerIndex + 1); }
    void JumpBackward() { JumpTo(currentMarkerIndex - 1); }
    void OnSwipe(SwipeDirections direction);
    void OnNotify(TimelinePlayer& player, const TimelineMarker& marker) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    /// The timeline that the markers belong to, so that they stay valid.
    std::shared_ptr<const Timeline> _timeline;
};

} // namespace kovar
