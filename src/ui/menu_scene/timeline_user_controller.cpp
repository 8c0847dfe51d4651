/*
 * Keeps the running timeline's jump markers in a list and moves the player between them on swipes.
 * Init has to run for each new player, since it rebuilds the list and resets the state. From then
 * on OnNotify follows the playback: the marker just passed sets the current index and the
 * directions in which a swipe may jump.
 */
#include "ui/menu_scene/timeline_user_controller.h"

#include "engine/core/console.h"
#include "ui/menu_scene/user_swipe_controller.h"

#include <algorithm>

namespace kovar {

void TimelineUserController::Start() {
    if (controller) {
        controller->onSwipe.Subscribe(this, &TimelineUserController::OnSwipe);
    }
}

void TimelineUserController::OnDestroy() {
    if (controller) {
        controller->onSwipe.Unsubscribe(this);
    }
}

void TimelineUserController::Init(TimelinePlayer& player) {
    director = player;
    _timeline = player.Asset;
    jumpMarkers.clear();
    currentMarkerIndex = 0;
    // Both directions start closed, so swipes do nothing until a first jump marker has been
    // reported.
    forwardAllowed = false;
    backwardAllowed = false;
    const JumpTrack* track = nullptr;
    for (const std::shared_ptr<MarkerTrack>& each :
         _timeline ? _timeline->RootTracks : decltype(_timeline->RootTracks){}) {
        if (const auto* jumps = dynamic_cast<const JumpTrack*>(each.get())) {
            // No break here: of several jump tracks, the last one is used.
            track = jumps;
        }
    }
    if (track == nullptr) {
        Console::Warning("Timeline DOESN'T HAVE a JumpTrack");
        return;
    }
    for (const std::shared_ptr<TimelineMarker>& marker : track->Markers) {
        if (const auto* jump = dynamic_cast<const JumpMarker*>(marker.get())) {
            jumpMarkers.push_back(jump);
        }
    }
    std::ranges::stable_sort(jumpMarkers, {}, &JumpMarker::Time);
    if (jumpMarkers.empty()) {
        Console::Warning("Timeline DOESN'T HAVE any Jump Markers");
    }
}

void TimelineUserController::JumpTo(int index) {
    if (jumpMarkers.empty() || !director) {
        return;
    }
    // Clamped, so a jump past either end lands on the end marker: with 3 markers, 3 becomes 2 and
    // -1 becomes 0.
    currentMarkerIndex = std::clamp(index, 0, static_cast<int>(jumpMarkers.size()) - 1);
    director->SetTime(jumpMarkers[static_cast<size_t>(currentMarkerIndex)]->Time);
}

void TimelineUserController::OnSwipe(SwipeDirections direction) {
    if (direction == SwipeDirections::Right && forwardAllowed) {
        JumpTo(currentMarkerIndex + 1);
    } else if (direction == SwipeDirections::Left && backwardAllowed) {
        JumpTo(currentMarkerIndex - 1);
    }
}

void TimelineUserController::OnNotify(TimelinePlayer& /*player*/, const TimelineMarker& marker) {
    const auto* jump = dynamic_cast<const JumpMarker*>(&marker);
    if (jump == nullptr) {
        return;
    }
    // Compared by address. A jump marker that is not in the list leaves the index alone but still
    // sets the permissions below.
    const auto found = std::ranges::find(jumpMarkers, jump);
    if (found != jumpMarkers.end()) {
        currentMarkerIndex = static_cast<int>(found - jumpMarkers.begin());
    }
    forwardAllowed = jump->allowForwardJump;
    backwardAllowed = jump->allowBackwardJump;
}

} // namespace kovar
