/*
 * Bends a limb of two bones so that its end meets a goal, then turns the end itself. Reach swings
 * the whole limb at the target, finds the middle joint's place by the law of cosines, and aims
 * each bone in turn. Weights blend from the current pose, so the order of position before rotation
 * matters: moving the joints would turn the end again.
 */
#include "engine/animation/two_bone_ik.h"

namespace kovar {
namespace {

constexpr float Tiny = 1e-4f;

/// Turns `joint` so that `tip`, which hangs from it, lies towards `point`.
void Aim(SceneObject& joint, const SceneObject& tip, Vec3 point) {
    const Vec3 origin = joint.Position();
    joint.SetRotation(FromToRotation(tip.Position() - origin, point - origin) * joint.Rotation());
}

void Reach(const IkLimb& limb, Vec3 target) {
    const Vec3 root = limb.Upper->Position();
    const float upper = glm::distance(root, limb.Lower->Position());
    const float lower = glm::distance(limb.Lower->Position(), limb.End->Position());
    const float wanted = glm::distance(root, target);
    // Without a length there is no direction to aim along, and the divisions below would fail.
    if (upper < Tiny || lower < Tiny || wanted < Tiny) {
        return;
    }

    // Swinging the whole limb first carries its bend along.
    Aim(*limb.Upper, *limb.End, target);
    const Vec3 along = (target - root) / wanted;
    Vec3 side = ProjectOnPlane(limb.Lower->Position() - root, along);
    // An almost straight limb shows no side of its own, so the hint decides.
    if (glm::length(side) < upper * 0.01f) {
        side = ProjectOnPlane(limb.Upper->Rotation() * limb.BendHint, along);
    }

    // Limits the distance to what the bones can span, and keeps it above 0 when they are equally
    // long.
    const float span = Clamp(wanted, std::abs(upper - lower) + Tiny, upper + lower);
    // Bones of 1 and a distance of 1 give 0.5, an angle of 60 degrees at the root. A distance of 3
    // is cut to 2 and gives 1, a straight limb.
    const float cosine = Clamp((upper * upper + span * span - lower * lower) / (2 * upper * span), -1, 1);
    Aim(*limb.Upper, *limb.Lower, root + along * cosine + Normalized(side) * std::sqrt(1 - cosine * cosine));
    Aim(*limb.Lower, *limb.End, target);
}

} // namespace

void SolveTwoBoneIk(const IkLimb& limb, const IkGoal& goal) {
    if (!limb.Upper || !limb.Lower || !limb.End) {
        return;
    }
    if (goal.PositionWeight > 0 && IsFinite(goal.Position)) {
        Reach(limb, Lerp(limb.End->Position(), goal.Position, goal.PositionWeight));
    }
    if (goal.RotationWeight > 0) {
        limb.End->SetRotation(Slerp(limb.End->Rotation(), goal.Rotation, goal.RotationWeight));
    }
}

} // namespace kovar
