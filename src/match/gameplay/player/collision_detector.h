#pragma once

#include "engine/physics/contact_handlers.h"
#include "engine/scene/component.h"

namespace kovar {

/// A debugging aid: logs the collisions of its object and raises an event for each, for whatever a scene binds to
/// them. Its object must move by a RigidBody or be touched by one.
class CollisionDetector final : public Component, public ICollisionHandler {
public:
    Event<const Collision&> onCollisionEnter;
    Event<const Collision&> onCollisionStay;
    Event<const Collision&> onCollisionExit;

private:
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
};

} // namespace kovar
