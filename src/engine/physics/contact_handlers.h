#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace kovar {

class Collider;

/// For an enabled component on the same object as a trigger collider. It hears of every collider that overlaps the
/// trigger, moving or not, other triggers included, but not of scenery.
///
/// Reports come once in every rendered frame, after the physics steps and before Update. A trigger that is enabled or
/// resized later in a frame reports after LateUpdate, before the routines that wait for the end of that frame.
class ITriggerHandler {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// In every frame of the overlap, the first included.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    /// Also when either collider is switched off, but not for one that has been destroyed.
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~ITriggerHandler() = default;
};

struct Collision {
    /// In an exit it may be gone.
    Handle<Collider> Other;
    Vec3 Point;
    /// Away from the other collider.
    Vec3 Normal;
    /// How hard the two pushed each other in this step, in newton seconds.
    float Impulse = 0;
};

/// For an enabled component on the object of a moving RigidBody, or of a collider that one touches. Reports come
/// after each physics step in which something moved.
class ICollisionHandler {
public:
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

protected:
    ~ICollisionHandler() = default;
};

} // namespace kovar
