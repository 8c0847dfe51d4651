/*
 * Collects what the game does to a body until SimulatedBody hands it to Bullet at the start of a
 * step. The setters store velocities and impulses and mark the body as disturbed; on a kinematic
 * body, or with a non-finite value, they silently do nothing. Enabling the body or making it
 * dynamic admits it to the simulation.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/collider.h"
#include "engine/physics/dynamics.h"

namespace kovar {

void RigidBody::SetKinematic(bool isKinematic) {
    if (std::exchange(_isKinematic, isKinematic) == isKinematic) {
        return;
    }
    _velocity = _angularVelocity = _centralImpulse = {};
    _pushes.clear();
    _wasDisturbed = true;
    UpdateMembership();
}

void RigidBody::SetVelocity(Vec3 velocity) {
    if (!_isKinematic && IsFinite(velocity)) {
        _velocity = velocity;
        _wasDisturbed = true;
    }
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
    if (!_isKinematic && IsFinite(velocity)) {
        _angularVelocity = velocity;
        _wasDisturbed = true;
    }
}

void RigidBody::AddImpulse(Vec3 impulse) {
    if (!_isKinematic && IsFinite(impulse)) {
        _centralImpulse += impulse;
        _wasDisturbed = true;
    }
}

void RigidBody::AddImpulseAtPosition(Vec3 impulse, Vec3 worldPosition) {
    if (!_isKinematic && IsFinite(impulse) && IsFinite(worldPosition)) {
        _pushes.push_back({impulse, worldPosition});
        _wasDisturbed = true;
    }
}

void RigidBody::Wake() {
    // Colliders that were there before the body was added belong to it now.
    for (const Handle<Collider>& collider : Object().GetComponentsInChildren<Collider>()) {
        collider->OnParentChanged();
    }
}

void RigidBody::OnEnable() {
    UpdateMembership();
}

// Only lets a body in. One that turns kinematic or is disabled is recognised by
// SimulatedBody::IsWanted.
void RigidBody::UpdateMembership() {
    if (IsActiveAndEnabled() && !_isKinematic) {
        Dynamics::Admit(*this);
    }
}

void Joint::Wake() {
    if (ConnectedBody) {
        const SceneObject& connected = ConnectedBody->Object();
        const Quat toConnected = glm::conjugate(connected.Rotation());
        // Measured along the connected object's axes with its scale left in: an anchor 0.5 below
        // an unturned object gives (0, -0.5, 0).
        _connectedAnchor = toConnected * (Object().TransformPoint(Anchor) - connected.Position());
        _connectedRotation = toConnected * Object().Rotation();
    }
}

} // namespace kovar
