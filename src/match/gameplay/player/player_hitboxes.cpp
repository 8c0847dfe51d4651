/*
 * Poses the body and head hitboxes from the replicated crouch flag, and an unassigned hitbox is
 * skipped.
 */
#include "match/gameplay/player/player_hitboxes.h"

#include "engine/net/hitbox.h"

namespace kovar {

void PlayerHitboxes::Apply(bool crouch) const {
    const Pose& pose = crouch ? Crouched : Standing;
    if (Body) {
        Body->Shape = net::HitboxShape::Capsule;
        Body->Radius = BodyRadius;
        Body->Height = pose.BodyTop;
        // The centre is half the height: standing, 1.5 / 2 = 0.75, which keeps the capsule's foot
        // at 0.
        Body->Center = Axis::Up * (pose.BodyTop / 2);
    }
    if (Head) {
        Head->Shape = net::HitboxShape::Sphere;
        Head->Radius = HeadRadius;
        Head->Center = Axis::Up * pose.HeadCenter;
    }
}

void PlayerHitboxes::Update() {
    if (FindEntity()) {
        Apply(State().Crouch.Get());
    }
}

} // namespace kovar
