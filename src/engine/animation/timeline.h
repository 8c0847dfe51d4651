#pragma once

#include "engine/animation/clip_player.h"

#include <memory>
#include <vector>

namespace kovar {

/// A moment of a timeline that tells the components beside its player when the playhead passes it.
class TimelineMarker {
public:
    virtual ~TimelineMarker() = default;
    float Time = 0;
};

/// A track of a timeline that carries markers. Subclasses name their kind.
class MarkerTrack {
public:
    virtual ~MarkerTrack() = default;
    std::vector<std::shared_ptr<TimelineMarker>> Markers;
};

/// What a TimelinePlayer plays: the motion of the objects below it, and tracks of markers.
struct Timeline {
    SharedClip Motion;
    std::vector<std::shared_ptr<MarkerTrack>> RootTracks;
};

class TimelinePlayer;

/// On the object of a TimelinePlayer, hears of the markers that its playhead passes.
class ITimelineReceiver {
public:
    virtual ~ITimelineReceiver() = default;
    virtual void OnNotify(TimelinePlayer& player, const TimelineMarker& marker) = 0;
};

/// Plays a timeline: its motion as a ClipPlayer does, and a notice for each marker that the playhead passes, or lands
/// on by SetTime. Stopped is raised when a timeline ends.
class TimelinePlayer final : public ClipPlayer {
public:
    std::shared_ptr<const Timeline> Asset;

    /// Moves the playhead; a marker at that very time is passed.
    void SetTime(float seconds);
    float Time() const { return PlayTime(); }

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Notify();

    float _last = -1;
};

} // namespace kovar
