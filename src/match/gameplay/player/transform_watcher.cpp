/*
 * Each frame swings the object's forward by a limited angle towards the target and looks along the
 * result.
 */
#include "match/gameplay/player/transform_watcher.h"

#include "engine/scene/time.h"

namespace kovar {

void TransformWatcher::Update() {
    if (!Target) {
        return;
    }
    const Vec3 forward = Object().Forward();
    const Vec3 wanted = Target->Position() - Object().Position();
    const float angle = Angle(forward, wanted);
    if (angle > 0) {
        // At Speed 1, a right angle takes about 1.57 seconds.
        const float share = Speed * RadToDeg * Time::Delta() / angle;
        Object().SetRotation(LookRotation(Slerp(Quat(), FromToRotation(forward, wanted), share) * forward));
    }
}

} // namespace kovar
