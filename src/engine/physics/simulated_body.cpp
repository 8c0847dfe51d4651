/*
 * Carries one RigidBody into Bullet and back. The constructor builds a compound shape from the
 * body's colliders; each step then lies between BeginStep and EndStep, and Present places the
 * object between the poses _previous and _current. Both are poses of the centre of mass, and
 * _center converts between that and the object's position. _presentedLocal remembers the local
 * pose last written to the object, so a difference from it means that the game has moved the
 * object.
 */
#include "engine/physics/simulated_body.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace kovar {
namespace {

// Bullet takes a mass of 0 as immovable.
constexpr float LightestMass = 1e-3f;
// A body that stays slower than these for two seconds is at rest. Metres and radians a second.
constexpr float RestSpeed = 0.2f;
constexpr float RestSpin = 1;

} // namespace

SimulatedBody::SimulatedBody(RigidBody& body) : _tag{.Body = body} {
    BuildShape();
    const float mass = std::max(body.Mass, LightestMass);
    // Kept when there are no colliders to compute inertia from; an inertia of 0 would keep the
    // body from turning.
    btVector3 inertia(mass, mass, mass);
    if (!_parts.empty()) {
        _shape.calculateLocalInertia(mass, inertia);
    }
    _bullet = std::make_unique<btRigidBody>(mass, nullptr, &_shape, inertia);
    _bullet->setUserPointer(&_tag);
    // The world's gravity is kept off, because BeginStep sets the body's own.
    _bullet->setFlags(BT_DISABLE_WORLD_GRAVITY);
    _bullet->setDamping(body.Drag, body.AngularDrag);
    _bullet->setRestitution(body.Bounciness);
    _bullet->setFriction(body.Friction);
    _bullet->setRollingFriction(body.RollingFriction);
    _bullet->setSpinningFriction(body.RollingFriction);
    _bullet->setAngularFactor(body.FreezeRotation ? 0 : 1);
    _bullet->setSleepingThresholds(RestSpeed, RestSpin);
    FollowTeleport();
    body._hasNewShape = false;
    // Makes the first BeginStep hand over velocities and impulses given before the body was
    // simulated.
    body._wasDisturbed = true;
}

void SimulatedBody::BuildShape() {
    constexpr float PointSize = 0.01f;
    const SceneObject& object = _tag.Body->Object();
    Bounds extent;
    for (const ColliderProxy* proxy : CollisionWorld::Current().Movers()) {
        if (proxy->Body == _tag.Body) {
            _tag.Colliders.emplace_back(proxy->Source);
            extent.Include(proxy->Extent);
            for (const ConvexPiece& piece : proxy->Pieces) {
                _parts.emplace_back(piece);
            }
        }
    }
    // The middle of the box around all pieces serves as the centre of mass, whatever their
    // volumes. Without colliders it is the object's position.
    const Vec3 center = extent.IsEmpty() ? object.Position() : extent.Center();
    _center = glm::conjugate(object.Rotation()) * (center - object.Position());

    const btTransform toBody = ToBullet(center, object.Rotation()).inverse();
    for (const BulletShape& part : _parts) {
        _shape.addChildShape(toBody * part.Pose, part.Geometry.get());
    }
    btVector3 min;
    btVector3 max;
    _shape.getAabb(btTransform::getIdentity(), min, max);
    const btVector3 size = max - min;
    // Half the thinnest side: about 0.1 for a plate of 0.2 by 1 by 1.
    _innerRadius = std::max(size[size.minAxis()] / 2, PointSize);
}

bool SimulatedBody::IsWanted() const {
    return _tag.Body && _tag.Body->IsActiveAndEnabled() && !_tag.Body->IsKinematic();
}

bool SimulatedBody::HasNewShape() const {
    return _tag.Body->_hasNewShape;
}

int SimulatedBody::Depth() const {
    int depth = 0;
    for (const SceneObject* above = _tag.Body->Object().Parent(); above; above = above->Parent()) {
        ++depth;
    }
    return depth;
}

Bounds SimulatedBody::Reach(float deltaTime) const {
    // For what turning, and other bodies, may add.
    constexpr float Margin = 0.25f;
    btVector3 min;
    btVector3 max;
    _bullet->getAabb(min, max);
    // At 10 m/s and a step of 0.02 s the box grows by 0.2 + 0.25 = 0.45 on each side.
    const float reach = _bullet->getLinearVelocity().length() * deltaTime + Margin;
    return {FromBullet(min) - reach, FromBullet(max) + reach};
}

std::unique_ptr<btTypedConstraint> SimulatedBody::Tie(const Joint& joint, const SimulatedBody& connected) const {
    auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        connected.Bullet(), Bullet(), ToBullet(joint._connectedAnchor - connected._center, joint._connectedRotation),
        ToBullet(joint.Anchor * joint.Object().Scale() - _center, Quat()));
    // Bullet measures the connected body's turn against this one.
    constraint->setAngularLowerLimit(ToBullet(-joint.MaxAngles * DegToRad));
    // Negating swaps the two ends: a knee of 0 to 130 degrees becomes -130 to 0.
    constraint->setAngularUpperLimit(ToBullet(-joint.MinAngles * DegToRad));
    return constraint;
}

void SimulatedBody::BeginStep() {
    RigidBody& body = *_tag.Body;
    // Moving a parent leaves the local pose alone, so it does not count as a teleport.
    if (LocalPose() != _presentedLocal) {
        FollowTeleport();
    }
    // Set only on a change, because activating the body in every step would never let it rest.
    if (const btVector3 gravity = ToBullet(body.UseGravity ? Physics::Gravity : Vec3(0));
        gravity != _bullet->getGravity()) {
        _bullet->setGravity(gravity);
        _bullet->activate();
    }
    if (std::exchange(body._wasDisturbed, false)) {
        _bullet->activate();
        // Velocities go first, since setting them would wipe out the impulses. EndStep has kept
        // them current, so a mere impulse adds to the present speed: 2 m/s and 3 newton seconds on
        // 1 kg make 5 m/s.
        _bullet->setLinearVelocity(ToBullet(body._velocity));
        _bullet->setAngularVelocity(ToBullet(body._angularVelocity));
        _bullet->applyCentralImpulse(ToBullet(std::exchange(body._centralImpulse, {})));
        for (const RigidBody::Push& push : std::exchange(body._pushes, {})) {
            _bullet->applyImpulse(ToBullet(push.Impulse), ToBullet(push.Position - _current.Position));
        }
    }
    _previous = _current;
}

void SimulatedBody::EndStep() {
    RigidBody& body = *_tag.Body;
    const btTransform& pose = _bullet->getWorldTransform();
    _current = {FromBullet(pose.getOrigin()), FromBullet(pose.getRotation())};
    if (body.Detection == CollisionDetection::Continuous) {
        StopAtFirstWall();
    }
    body._velocity = FromBullet(_bullet->getLinearVelocity());
    body._angularVelocity = FromBullet(_bullet->getAngularVelocity());
    if (_bullet->isActive()) {
        _restingVersion.reset();
    }
}

void SimulatedBody::StopAtFirstWall() {
    // The body is left slightly in the wall at its full speed, so that the next step bounces it. Bullet's own
    // continuous collision would brake it first, and lose the bounce.
    const float radius = _innerRadius * 0.9f;
    const float length = glm::distance(_previous.Position, _current.Position);
    // With an inner radius of 0.1 the sphere has 0.09, and moves of up to 0.01 need no check. This
    // also keeps a length of 0 out of the division below.
    if (length <= _innerRadius - radius) {
        return;
    }
    const Ray path{_previous.Position, (_current.Position - _previous.Position) / length};
    float reach = length;
    CollisionWorld::Current().Trace(path, radius, reach, [&](const ConvexPiece& piece) {
        const std::optional<PieceContact> hit = piece.Cast(path, radius, reach);
        // A piece that the body may not touch leaves the reach as it was, so the search goes on
        // behind it.
        if (hit && _tag.CanTouch(*piece.Owner)) {
            reach = hit->Distance;
        }
        return reach;
    });
    if (reach < length) {
        _current.Position = path.At(reach);
        _bullet->setCenterOfMassTransform(ToBullet(_current.Position, _current.Rotation));
    }
}

void SimulatedBody::Present(float progress) {
    SceneObject& object = _tag.Body->Object();
    // Nothing is written while the body rests and nobody has moved the object. If the game has
    // moved it since the last time, writing would undo that before BeginStep can see it.
    if (_restingVersion == object.PoseVersion() || LocalPose() != _presentedLocal) {
        return;
    }
    // A sleeping body goes straight to its final pose, since it is not written again while it
    // rests.
    const float t = _tag.Body->Interpolate && _bullet->isActive() ? progress : 1;
    const Quat rotation = Slerp(_previous.Rotation, _current.Rotation, t);
    object.SetPose(Lerp(_previous.Position, _current.Position, t) - rotation * _center, rotation);
    _presentedLocal = LocalPose();
    if (!_bullet->isActive()) {
        _restingVersion = object.PoseVersion();
    }
}

void SimulatedBody::FollowTeleport() {
    const SceneObject& object = _tag.Body->Object();
    // Both ends of the blend move, so the object does not slide across the gap. The velocity
    // stays.
    _previous = _current = {object.Position() + object.Rotation() * _center, object.Rotation()};
    _presentedLocal = LocalPose();
    _bullet->setCenterOfMassTransform(ToBullet(_current.Position, _current.Rotation));
    _bullet->activate();
}

SimulatedBody::Pose SimulatedBody::LocalPose() const {
    const SceneObject& object = _tag.Body->Object();
    return {object.LocalPosition(), object.LocalRotation()};
}

} // namespace kovar
