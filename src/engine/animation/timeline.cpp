/*
 * Plays a timeline by handing its motion to ClipPlayer, and after each animation phase tells the
 * receivers on its object which markers the playhead has passed. The half-open window from _last
 * up to the play time decides which those are, so that a marker on a frame's edge is told once.
 */
#include "engine/animation/timeline.h"

#include "engine/scene/engine.h"

namespace kovar {

void TimelinePlayer::Wake() {
    if (Asset && !Clip) {
        Clip = Asset->Motion;
    }
}

void TimelinePlayer::OnEnable() {
    ClipPlayer::OnEnable();
    // Lies before 0, so that a marker at the very start falls within the first window.
    _last = -1;
    // After the clip has moved in this phase.
    Engine::Current().On(FramePhase::Animation).Subscribe(this, &TimelinePlayer::Notify);
}

void TimelinePlayer::OnDisable() {
    Engine::Current().On(FramePhase::Animation).Unsubscribe(this);
    ClipPlayer::OnDisable();
}

void TimelinePlayer::SetTime(float seconds) {
    SetPlayTime(seconds);
    // The nearest float below the new time leaves a window that holds this one moment, whichever
    // way the playhead jumped.
    _last = std::nextafter(PlayTime(), -1.0f);
    Notify();
}

void TimelinePlayer::Notify() {
    if (!Asset) {
        return;
    }
    const float now = PlayTime();
    const float last = std::exchange(_last, now);
    if (now <= last) {
        return;
    }
    std::vector<ITimelineReceiver*> receivers;
    for (const Handle<Component>& component : Object().GetComponents<Component>()) {
        if (auto* receiver = dynamic_cast<ITimelineReceiver*>(component.Get())) {
            receivers.push_back(receiver);
        }
    }
    for (const std::shared_ptr<MarkerTrack>& track : Asset->RootTracks) {
        for (const std::shared_ptr<TimelineMarker>& marker : track->Markers) {
            if (marker && marker->Time > last && marker->Time <= now) {
                for (ITimelineReceiver* receiver : receivers) {
                    receiver->OnNotify(*this, *marker);
                }
            }
        }
    }
}

} // namespace kovar
