/*
 * Records local poses on waking and puts them back on request, skipping objects that have since
 * been destroyed.
 */
#include "match/gameplay/round/transform_saver.h"

#include "engine/physics/rigid_body.h"

namespace kovar {

void TransformSaver::Wake() {
    _poses.clear();
    // Inactive objects are included, so parts that are hidden at wake time can be restored too.
    Object().Visit(Search::IncludeInactive, [this](SceneObject& object) {
        if (object.Name() != "Root" && !object.GetComponent<RigidBody>()) {
            _poses.push_back({object, object.LocalPosition(), object.LocalRotation()});
        }
    });
}

void TransformSaver::Restore() const {
    for (const SavedPose& pose : _poses) {
        if (pose.Object) {
            pose.Object->SetLocalPosition(pose.Position);
        }
    }
    for (const SavedPose& pose : _poses) {
        if (pose.Object) {
            pose.Object->SetLocalRotation(pose.Rotation);
        }
    }
}

} // namespace kovar
