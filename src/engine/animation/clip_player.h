#pragma once

#include "engine/animation/clip_event_source.h"
#include "engine/animation/pose_blender.h"
#include "engine/scene/component.h"

#include <optional>

namespace kovar {

/// Plays one clip on its object in game time: a dialog's entrance, or a cinematic whose events are its markers.
/// In a headless process it keeps time and raises events, but poses nothing.
class ClipPlayer : public Component, public ClipEventSource {
public:
    SharedClip Clip;
    /// Plays from the start whenever the component is enabled.
    bool PlayAutomatically = true;

    /// Raised when a clip that does not loop reaches its end, and by Stop; not when the component is disabled.
    Event<ClipPlayer&> Stopped;

    /// From the start, which is shown at once.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }

    float PlayTime() const;
    /// Events that are jumped over are not raised; one at this very time is.
    void SetPlayTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Advance();
    void Pose();

    std::optional<PoseBlender> _blender;
    double _phase = 0;
    bool _playing = false;
};

} // namespace kovar
