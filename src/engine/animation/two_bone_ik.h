#pragma once

#include "engine/scene/scene_object.h"

namespace kovar {

/// An arm or a leg: each joint lies below the one before.
struct IkLimb {
    Handle<SceneObject> Upper;
    Handle<SceneObject> Lower;
    Handle<SceneObject> End;
    /// Where the middle joint moves when a straight limb bends, in the space of Upper.
    Vec3 BendHint = -Axis::Forward;
};

/// Where a limb's end should be, in the world. A weight of 0 leaves it as it is, and 1 takes it all the way.
struct IkGoal {
    Vec3 Position{};
    Quat Rotation{};
    float PositionWeight = 0;
    float RotationWeight = 0;
};

/// Turns the joints, keeping the side to which the limb is bent. It points at a goal that is out of reach.
/// A limb that lacks a joint is left alone.
void SolveTwoBoneIk(const IkLimb& limb, const IkGoal& goal);

} // namespace kovar
