#pragma once

#include "engine/animation/tween.h"

// When something else moves or turns an object under a tween of its local position or angles, the tween carries on from
// there. So a short tween outwards and a longer one home, started together, make a kick that settles.

namespace kovar {

class SceneObject;

enum class TurnPath {
    /// Each angle takes the short way round.
    Shortest,
    /// From the object's EulerAngles, each in 0..360, to the very numbers given: 360 more is a whole turn.
    AsGiven
};

Tween TweenLocalPosition(SceneObject& object, Vec3 to, float seconds);
Tween TweenPosition(SceneObject& object, Vec3 to, float seconds);
Tween TweenLocalScale(SceneObject& object, Vec3 to, float seconds);
/// `to` is (pitch, yaw, roll).
Tween TweenLocalAngles(SceneObject& object, Vec3 to, float seconds, TurnPath path = TurnPath::Shortest);

} // namespace kovar
