/*
 * Builds Bullet's shape for a convex piece and decides which objects may touch. Geometry is
 * centred on its own origin, and Pose puts it in place. Between two tags, each collider of the
 * other is tested against this tag's body and then against its colliders.
 */
#include "engine/physics/bullet_object.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/rigid_body.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace kovar {

BulletShape::BulletShape(const ConvexPiece& piece) : Pose(ToBullet(piece.Extent.Center(), Quat())) {
    constexpr float HullMargin = 0.004f;
    if (!piece.IsRound()) {
        auto hull = std::make_unique<btConvexHullShape>();
        hull->setMargin(HullMargin);
        for (const Vec3 vertex : piece.Solid.Vertices) {
            // False puts off the bounds until recalcLocalAabb, which works them out once for all
            // points.
            hull->addPoint(ToBullet(vertex - piece.Extent.Center()), false);
        }
        hull->recalcLocalAabb();
        Geometry = std::move(hull);
    } else if (const Vec3 axis = piece.Round.To - piece.Round.From; axis != Vec3(0)) {
        // Bullet's capsule height leaves out the round ends, and the capsule stands along y until
        // Pose turns it.
        Geometry = std::make_unique<btCapsuleShape>(piece.Round.Radius, glm::length(axis));
        Pose.setRotation(ToBullet(FromToRotation(Axis::Up, axis)));
    } else {
        Geometry = std::make_unique<btSphereShape>(piece.Round.Radius);
    }
}

bool BulletTag::CanTouch(const ColliderProxy& other) const {
    // A body never touches its own colliders. Without a body, only the collider pairs decide.
    if (Body && (other.Body == Body || !Body->CollidesWith.Contains(other.GetLayer()))) {
        return false;
    }
    return std::ranges::any_of(Colliders, [&](const Handle<Collider>& own) {
        return own && CollisionWorld::Current().CanTouch(ColliderProxy::Of(*own), other);
    });
}

bool BulletTag::CanTouch(const BulletTag& other) const {
    return std::ranges::any_of(other.Colliders, [&](const Handle<Collider>& collider) {
        return collider && CanTouch(ColliderProxy::Of(*collider));
    });
}

} // namespace kovar
