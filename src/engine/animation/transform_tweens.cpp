/*
 * Builds tweens of an object's place, size and angles. Those of position and scale use TweenValue,
 * while local position and local angles keep a Course, shared by the tween's two closures. On each
 * step they compare the object with what they last wrote, divert the course if it differs, and
 * then write the next value.
 */
#include "engine/animation/transform_tweens.h"

#include "engine/scene/scene_object.h"

namespace kovar {
namespace {

/// The way from a start to a goal, which bends to pass through wherever others have put the value.
class Course {
public:
    void Begin(Vec3 from, Vec3 to) {
        _start = _from = _last = from;
        _to = to;
    }

    Vec3 Last() const { return _last; }

    // Makes `value` the new start for what is left of the pass. From 0 to 10, a diversion to 20 at
    // progress 0.5 gives 15 at 0.75, and still ends at 10.
    void Divert(Vec3 value) {
        // So near the goal, an ease that overshoots would magnify the detour without bound.
        constexpr float latestProgress = 0.98f;
        if (_progress < latestProgress) {
            _from = value;
            _fromProgress = _progress;
        }
    }

    // `progress` is eased, so it may exceed 1. One lower than the last drops the detour and goes
    // from the first start again.
    Vec3 MoveTo(float progress) {
        if (progress < _progress) { // a new pass
            _from = _start;
            _fromProgress = 0;
        }
        _progress = progress;
        // The goal is returned exactly at 1, free of rounding. The divisor stays above 0, because
        // Divert takes no progress of 0.98 or more.
        _last = progress == 1 ? _to : LerpUnclamped(_from, _to, (progress - _fromProgress) / (1 - _fromProgress));
        return _last;
    }

private:
    Vec3 _start, _from, _to, _last;
    float _fromProgress = 0;
    float _progress = 0;
};

/// `angles`, give or take whole turns.
Vec3 NearestAngles(Vec3 angles, Vec3 near) {
    // An angle of 10 near 350 becomes 370, so that a plain lerp turns by 20 and not back by 340.
    return near + Vec3(DeltaAngle(near.x, angles.x), DeltaAngle(near.y, angles.y), DeltaAngle(near.z, angles.z));
}

} // namespace

Tween TweenLocalPosition(SceneObject& object, Vec3 to, float seconds) {
    const auto course = std::make_shared<Course>();
    return Tween::Custom(
        object, seconds, [&object, course, to] { course->Begin(object.LocalPosition(), to); },
        [&object, course](float progress) {
            if (object.LocalPosition() != course->Last()) {
                course->Divert(object.LocalPosition());
            }
            object.SetLocalPosition(course->MoveTo(progress));
        });
}

Tween TweenPosition(SceneObject& object, Vec3 to, float seconds) {
    return TweenValue(object, &SceneObject::Position, &SceneObject::SetPosition, to, seconds);
}

Tween TweenLocalScale(SceneObject& object, Vec3 to, float seconds) {
    return TweenValue(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, to, seconds);
}

Tween TweenLocalAngles(SceneObject& object, Vec3 to, float seconds, TurnPath path) {
    struct Turn {
        Course Angles;
        Quat Written;
    };
    const auto turn = std::make_shared<Turn>();
    const auto begin = [&object, turn, to, path] {
        turn->Written = object.LocalRotation();
        const Vec3 from = EulerAngles(turn->Written);
        turn->Angles.Begin(from, path == TurnPath::Shortest ? NearestAngles(to, from) : to);
    };
    return Tween::Custom(object, seconds, begin, [&object, turn](float progress) {
        if (object.LocalRotation() != turn->Written) {
            turn->Angles.Divert(NearestAngles(EulerAngles(object.LocalRotation()), turn->Angles.Last()));
        }
        object.SetLocalRotation(Euler(turn->Angles.MoveTo(progress)));
        // Read back rather than kept from the call, so that whatever the object makes of a
        // rotation does not pass for a turn by others.
        turn->Written = object.LocalRotation();
    });
}

} // namespace kovar
