#pragma once

#include "engine/scene/component.h"

namespace kovar {

enum class CollisionDetection {
    Discrete,
    /// However fast it flies, the body does not pass through a wall.
    Continuous
};

/// Lets physics move its object. Its shape is the solid colliders at or below the object that have no nearer body.
/// Setting the object's pose teleports the body. Characters walk through bodies, so that what is simulated on one peer
/// alone cannot spoil a prediction.
class RigidBody final : public Component {
public:
    // Read whenever the body begins to be simulated.

    /// Kilograms.
    float Mass = 1;
    /// The share of its velocity that the body loses in a second, 0..1.
    float Drag = 0;
    float AngularDrag = 0.05f;
    /// The share of its speed that it keeps in a bounce, 0..1.
    float Bounciness = 0;
    float Friction = 0.6f;
    /// Lets a round body come to rest; about 0.02 for a grenade.
    float RollingFriction = 0;
    bool FreezeRotation = false;

    // Read in every step.

    bool UseGravity = true;
    /// Moves the object in every rendered frame, up to one physics step behind the simulation.
    bool Interpolate = true;
    CollisionDetection Detection = CollisionDetection::Discrete;
    /// Narrows what the layers allow.
    LayerMask CollidesWith = LayerMask::All();

    /// A kinematic body follows its object, and has no velocity.
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool isKinematic);

    Vec3 Velocity() const { return _velocity; }
    void SetVelocity(Vec3 velocity);
    /// Radians a second about each of the world's axes.
    Vec3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vec3 velocity);

    /// In newton seconds. Both take effect in the next physics step.
    void AddImpulse(Vec3 impulse);
    void AddImpulseAtPosition(Vec3 impulse, Vec3 worldPosition);

private:
    friend class Collider;
    friend class SimulatedBody;

    struct Push {
        Vec3 Impulse;
        Vec3 Position;
    };

    void OnEnable() override;
    void Wake() override;
    void UpdateMembership();

    Vec3 _velocity;
    Vec3 _angularVelocity;
    Vec3 _centralImpulse;
    std::vector<Push> _pushes;
    bool _isKinematic = false;
    bool _wasDisturbed = false;
    bool _hasNewShape = false;
};

/// A ball joint with limits, which ties the RigidBody of its object to another while both are simulated. The two do
/// not collide with each other. The pose in which the joint wakes is its rest pose.
class Joint final : public Component {
public:
    Handle<RigidBody> ConnectedBody;
    /// In the object's own space.
    Vec3 Anchor;
    /// How far the object may turn from the rest pose about its own X, Y and Z, in degrees. Y must stay within 80
    /// either way. A knee is {0, 0, 0} to {130, 0, 0}.
    Vec3 MinAngles{-30};
    Vec3 MaxAngles{30};

private:
    friend class SimulatedBody;

    void Wake() override;

    // The joint's frame at rest, in the connected object's space.
    Vec3 _connectedAnchor;
    Quat _connectedRotation;
};

} // namespace kovar
