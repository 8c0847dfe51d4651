#pragma once

#include "engine/animation/ease.h"
#include "engine/core/math.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kovar {

class SceneObject;

/// A number of an object, beside its transform, that clips can drive. Define each once, as an `inline constexpr`:
/// it is known by its address.
struct AnimatedNumber {
    float (*Get)(SceneObject& object);
    void (*Set)(SceneObject& object, float value);
};

/// A named moment of a clip.
struct ClipEvent {
    float Time = 0;
    std::string Name;
    /// Means whatever the receiver wants.
    int Value = 0;
};

enum class TrackKind { Position, Rotation, Scale, Number };

/// One value of one object over time. Beyond its first and last key it is level.
struct ClipTrack {
    struct Key {
        float Time;
        /// A vector's xyz, a rotation's xyzw, or a number's x.
        Vec4 Value;
        /// Of the stretch that leads up to this key.
        Ease Easing;
    };

    std::string Target;
    TrackKind Kind = TrackKind::Position;
    const AnimatedNumber* Number = nullptr;
    /// In order of time; never empty.
    std::vector<Key> Keys;

    /// A rotation is not normalised.
    Vec4 Sample(float time) const;
};

/// Keyed motion for an Animator or a ClipPlayer. Times are in seconds and poses are local. A `target` is the name of
/// an object below the one that plays the clip, or empty for that object itself. Keys may be added in any order;
/// neighbouring rotation keys are joined the short way. A looping clip needs a last key that equals its first.
class AnimationClip {
public:
    enum class Wrap { Once, Loop };

    AnimationClip(std::string name, float length, Wrap wrap = Wrap::Once);

    AnimationClip& KeyPosition(std::string_view target, float time, Vec3 position, Ease ease = Ease::Linear);
    AnimationClip& KeyRotation(std::string_view target, float time, Quat rotation, Ease ease = Ease::Linear);
    AnimationClip& KeyScale(std::string_view target, float time, Vec3 scale, Ease ease = Ease::Linear);
    AnimationClip& KeyNumber(std::string_view target, const AnimatedNumber& number, float time, float value,
                             Ease ease = Ease::Linear);
    AnimationClip& AddEvent(float time, std::string name, int value = 0);

    const std::string& Name() const { return _name; }
    /// Above 0.
    float Length() const { return _length; }
    bool Loops() const { return _wrap == Wrap::Loop; }
    std::span<const ClipTrack> Tracks() const { return _tracks; }
    /// In order of time.
    std::span<const ClipEvent> Events() const { return _events; }

    /// The clip's time after it has played for `phase` times its length.
    float TimeAt(double phase) const;
    /// Appends the events from phase `from` up to, but without, `to`.
    void CollectEvents(double from, double to, std::vector<ClipEvent>& passed) const;

private:
    AnimationClip& AddKey(std::string_view target, TrackKind kind, const AnimatedNumber* number, ClipTrack::Key key);

    std::string _name;
    float _length;
    Wrap _wrap;
    std::vector<ClipTrack> _tracks;
    std::vector<ClipEvent> _events;
};

/// A finished clip, shared by all that play it.
using SharedClip = std::shared_ptr<const AnimationClip>;

} // namespace kovar
