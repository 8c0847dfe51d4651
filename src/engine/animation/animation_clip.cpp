/*
 * Stores keyed values and timed events, and reads them back for a moment of play. The key methods
 * share one path that finds or makes the track and keeps its keys in order of time, which the
 * binary search in sampling relies on. Playback counts in phases, where 1 is one full length: one
 * method turns a phase into a time for sampling, another gathers the events between two phases.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace kovar {

Vec4 ClipTrack::Sample(float time) const {
    // Finds the first key later than the time. Before the first key and from the last one on, the
    // end values hold. The track needs at least one key, which AddKey provides as it makes the
    // track.
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
    if (next == Keys.begin() || next == Keys.end()) {
        return next == Keys.begin() ? next->Value : Keys.back().Value;
    }
    const Key& previous = *(next - 1);
    // The next key is strictly later than the previous one, so this never divides by zero. With
    // keys at 0 and 2, time 0.5 gives 0.25.
    const float t = (time - previous.Time) / (next->Time - previous.Time);
    // A quaternion and its negative are the same rotation; flipping one takes the shorter way
    // round.
    const bool opposed = Kind == TrackKind::Rotation && glm::dot(previous.Value, next->Value) < 0;
    // The easing belongs to the key being approached, so that of a track's first key has no
    // effect.
    return LerpUnclamped(previous.Value, opposed ? -next->Value : next->Value,
                         next->Easing == Ease::Linear ? t : Eased(next->Easing, t));
}

AnimationClip::AnimationClip(std::string name, float length, Wrap wrap)
    : _name(std::move(name)), _length(std::max(0.001f, length)), _wrap(wrap) {}

AnimationClip& AnimationClip::KeyPosition(std::string_view target, float time, Vec3 position, Ease ease) {
    return AddKey(target, TrackKind::Position, nullptr, {time, Vec4(position, 0), ease});
}

AnimationClip& AnimationClip::KeyRotation(std::string_view target, float time, Quat rotation, Ease ease) {
    return AddKey(target, TrackKind::Rotation, nullptr, {time, {rotation.x, rotation.y, rotation.z, rotation.w}, ease});
}

AnimationClip& AnimationClip::KeyScale(std::string_view target, float time, Vec3 scale, Ease ease) {
    return AddKey(target, TrackKind::Scale, nullptr, {time, Vec4(scale, 0), ease});
}

AnimationClip& AnimationClip::KeyNumber(std::string_view target, const AnimatedNumber& number, float time, float value,
                                        Ease ease) {
    return AddKey(target, TrackKind::Number, &number, {time, {value, 0, 0, 0}, ease});
}

AnimationClip& AnimationClip::AddKey(std::string_view target, TrackKind kind, const AnimatedNumber* number,
                                     ClipTrack::Key key) {
    auto track = std::ranges::find_if(_tracks, [&](const ClipTrack& other) {
        // Numbers are matched by address, and the track keeps the pointer, so the number must
        // outlive the clip.
        return other.Kind == kind && other.Number == number && other.Target == target;
    });
    if (track == _tracks.end()) {
        track = _tracks.insert(track, {std::string(target), kind, number, {}});
    }
    // A key at an already used time goes after the older one, which makes the value jump there.
    track->Keys.insert(std::ranges::upper_bound(track->Keys, key.Time, {}, &ClipTrack::Key::Time), key);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name, int value) {
    time = Clamp(time, 0, _length);
    _events.insert(std::ranges::upper_bound(_events, time, {}, &ClipEvent::Time), {time, std::move(name), value});
    return *this;
}

float AnimationClip::TimeAt(double phase) const {
    // With a length of 4, phase 2.25 gives 1 in a looping clip and 4 in one that stops at its end.
    return static_cast<float>((Loops() ? phase - std::floor(phase) : std::min(phase, 1.0)) * _length);
}

void AnimationClip::CollectEvents(double from, double to, std::vector<ClipEvent>& passed) const {
    if (Loops()) {
        from = std::max(from, to - 1); // after a hitch, each event once
    }
    // Starts one pass early because an event at the very end of pass 0 has phase 1, which already
    // counts as pass 1.
    const int firstPass = Loops() ? std::max(0, static_cast<int>(from) - 1) : 0;
    const int lastPass = Loops() ? static_cast<int>(to) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const ClipEvent& event : _events) {
            const double phase = pass + static_cast<double>(event.Time) / _length;
            // The start is included and the end is not, so calls that join up report an event on
            // their border once.
            if (phase >= from && phase < to) {
                passed.push_back(event);
            }
        }
    }
}

} // namespace kovar
