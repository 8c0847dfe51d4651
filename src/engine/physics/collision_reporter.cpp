/*
 * Compares the collider pairs that touch after a step with those of the step before, and tells
 * listeners of enter, stay and exit. FindTouches reads Bullet's manifolds into a map sorted by
 * collider ids, so the calls do not follow Bullet's own order. Report stores the new map before it
 * calls anyone, and sends the exits ahead of the rest.
 */
#include "engine/physics/collision_reporter.h"

#include "engine/core/console.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_object.h"
#include "engine/physics/rigid_body.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace kovar {
namespace {

/// As the first of the manifold's two objects feels it; empty if they are merely near.
std::optional<Collision> CollisionOf(const btPersistentManifold& manifold) {
    constexpr float TouchingGap = 0.005f;
    std::optional<Collision> collision;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // Bullet also keeps points that are merely close. A point counts if its gap is under
        // 0.005, overlaps being negative, or if the solver pushed at it.
        if (point.getDistance() < TouchingGap || point.getAppliedImpulse() > 0) {
            const float impulse = point.getAppliedImpulse() + (collision ? collision->Impulse : 0);
            // Impulses add up, so 2 and 3 give 5, while position and normal are those of the last
            // point that counts.
            collision = {nullptr, FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB), impulse};
        }
    }
    return collision;
}

void Tell(const Handle<SceneObject>& listener, void (ICollisionHandler::*callback)(const Collision&),
          const Collision& collision) {
    // By index, because a handler may add components.
    for (std::size_t i = 0; listener && i < listener->Components().size(); ++i) {
        Component& component = *listener->Components()[i];
        if (auto* handler = dynamic_cast<ICollisionHandler*>(&component); handler && component.IsActiveAndEnabled()) {
            // The handler may destroy the listener, which is why the loop tests the handle again
            // before each component.
            Guarded([&] { (handler->*callback)(collision); });
        }
    }
}

} // namespace

void CollisionReporter::Report(btDispatcher& dispatcher) {
    const Touches before = std::exchange(_touches, FindTouches(dispatcher));
    for (const auto& [ids, touch] : before) {
        if (!_touches.contains(ids)) {
            // There is no contact any more, so an exit carries the details of the step before.
            Tell(touch.Listener, &ICollisionHandler::OnCollisionExit, touch.Details);
        }
    }
    for (const auto& [ids, touch] : _touches) {
        Tell(touch.Listener,
             before.contains(ids) ? &ICollisionHandler::OnCollisionStay : &ICollisionHandler::OnCollisionEnter,
             touch.Details);
    }
}

CollisionReporter::Touches CollisionReporter::FindTouches(btDispatcher& dispatcher) {
    Touches touches;
    const auto note = [&touches](const BulletTag& own, const BulletTag& other, Collision collision) {
        const Collider& collider = *own.Colliders.front();
        // Colliders of a body report to the body's object, wherever they sit below it.
        SceneObject& listener = own.Body ? own.Body->Object() : collider.Object();
        // Pairs without a handler are not remembered. If the first handler is added during a
        // touch, it starts with an enter.
        if (listener.GetComponent<ICollisionHandler>()) {
            collision.Other = other.Colliders.front();
            // Each side has its own entry, such as (3, 7) and (7, 3). A body with several
            // colliders goes by its first.
            touches[{ColliderProxy::Of(collider).Id, ColliderProxy::Of(*collision.Other).Id}] = {listener, collision};
        }
    };
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (std::optional<Collision> collision = CollisionOf(manifold)) {
            const BulletTag& first = BulletTag::Of(*manifold.getBody0());
            const BulletTag& second = BulletTag::Of(*manifold.getBody1());
            note(first, second, *collision);
            // Bullet's normal points from the second object to the first, so the second needs it
            // reversed.
            collision->Normal = -collision->Normal;
            note(second, first, *collision);
        }
    }
    return touches;
}

} // namespace kovar
