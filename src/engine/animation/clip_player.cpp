/*
 * Drives one clip by a phase, counted in clip lengths, that grows with game time while playing. An
 * update poses first, then raises the events it passed, and last stops a clip that does not loop.
 */
#include "engine/animation/clip_player.h"

#include "engine/scene/engine.h"
#include "engine/scene/time.h"

namespace kovar {

void ClipPlayer::Play() {
    _playing = Clip != nullptr;
    SetPlayTime(0);
}

void ClipPlayer::Stop() {
    // The flag is cleared before the event, so a handler may call Play again, and a second Stop
    // raises nothing.
    if (std::exchange(_playing, false)) {
        Stopped.RaiseGuarded(*this);
    }
}

float ClipPlayer::PlayTime() const {
    return Clip ? Clip->TimeAt(_phase) : 0;
}

void ClipPlayer::SetPlayTime(float seconds) {
    if (Clip) {
        _phase = static_cast<double>(Clamp(seconds, 0, Clip->Length())) / Clip->Length();
        Pose();
    }
}

void ClipPlayer::OnEnable() {
    Engine::Current().On(FramePhase::Animation).Subscribe(this, &ClipPlayer::Advance);
    if (PlayAutomatically) {
        Play();
    }
}

void ClipPlayer::OnDisable() {
    Engine::Current().On(FramePhase::Animation).Unsubscribe(this);
    _playing = false;
}

void ClipPlayer::Advance() {
    if (!_playing || !Clip) {
        return;
    }
    const double from = _phase;
    _phase += static_cast<double>(Time::Delta()) / Clip->Length();
    Pose();

    std::vector<ClipEvent> passed;
    Clip->CollectEvents(from, _phase, passed);
    for (const ClipEvent& event : passed) {
        ClipEventReached.RaiseGuarded(event);
    }
    // A handler may have cleared Clip. The test is `> 1` because CollectEvents leaves out its end:
    // an event at the clip's very end is passed only beyond 1.
    if (Clip && !Clip->Loops() && _phase > 1) {
        Stop();
    }
}

void ClipPlayer::Pose() {
    if (Platform::Current().IsHeadless) {
        return;
    }
    if (!_blender) {
        _blender.emplace(Object());
    }
    _blender->AddClip(Clip, PlayTime(), 1, 0, {});
    _blender->EndLayer({});
    _blender->Apply();
}

} // namespace kovar
