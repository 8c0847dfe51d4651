#pragma once

#include "engine/physics/collider_proxy.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace kovar {

/// A piece as Bullet knows it, and where that stands in the world.
struct BulletShape {
    explicit BulletShape(const ConvexPiece& piece);

    std::unique_ptr<btCollisionShape> Geometry;
    btTransform Pose;
};

/// Whom one of Bullet's objects stands for. It is that object's user pointer.
struct BulletTag {
    static const BulletTag& Of(const btCollisionObject& object) {
        return *static_cast<const BulletTag*>(object.getUserPointer());
    }

    bool CanTouch(const ColliderProxy& other) const;
    bool CanTouch(const BulletTag& other) const;

    std::vector<Handle<Collider>> Colliders;
    /// Null for an obstacle.
    Handle<RigidBody> Body;
};

} // namespace kovar
