#pragma once

#include "engine/physics/bullet_object.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace kovar {

class Joint;

/// A RigidBody while Bullet moves it. Bullet's pose is that of the centre of mass.
class SimulatedBody {
public:
    explicit SimulatedBody(RigidBody& body);

    btRigidBody& Bullet() const { return *_bullet; }
    const BulletTag& Tag() const { return _tag; }
    /// False once the body is gone, disabled or kinematic. Nothing below may be called then.
    bool IsWanted() const;

    bool HasNewShape() const;
    /// How many ancestors its object has.
    int Depth() const;
    /// All that the body may touch in a step.
    Bounds Reach(float deltaTime) const;

    std::unique_ptr<btTypedConstraint> Tie(const Joint& joint, const SimulatedBody& connected) const;

    /// Hands Bullet what the game has done to the body.
    void BeginStep();
    void EndStep();
    /// Moves the object to a point between the last two steps, 0..1.
    void Present(float progress);

private:
    struct Pose {
        Vec3 Position;
        Quat Rotation;

        bool operator==(const Pose&) const = default;
    };

    void BuildShape();
    void FollowTeleport();
    void StopAtFirstWall();
    Pose LocalPose() const;

    BulletTag _tag;
    std::vector<BulletShape> _parts;
    btCompoundShape _shape{false};
    std::unique_ptr<btRigidBody> _bullet;
    /// From the object to the centre of mass, along the object's axes.
    Vec3 _center;
    /// Of a sphere about the centre of mass that roughly fits inside.
    float _innerRadius = 0;
    Pose _previous;
    Pose _current;
    Pose _presentedLocal;
    std::optional<std::uint32_t> _restingVersion;
};

} // namespace kovar
