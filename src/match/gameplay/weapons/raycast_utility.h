#pragma once

#include "engine/net/hitbox.h"
#include "engine/physics/physics.h"

#include <span>
#include <vector>

namespace kovar {

/// A hit on a player's hitbox as it stood in a past frame, or on a collider as it stands now.
struct UniversalRaycastHit {
    kovar::RaycastHit RaycastHit;
    net::HitboxHit NetPhysicsHit;
    bool IsNetHit = false;

    static UniversalRaycastHit From(const net::HitboxHit& hit) { return {.NetPhysicsHit = hit, .IsNetHit = true}; }
    static UniversalRaycastHit From(const kovar::RaycastHit& hit) { return {.RaycastHit = hit}; }

    float Distance() const { return IsNetHit ? NetPhysicsHit.Distance : RaycastHit.Distance; }
    /// The object hit: the hitbox's or the collider's. Null once it is gone.
    SceneObject* Object() const;
    /// 0 for hits at about the same distance, -1 when this one is nearer.
    int CompareTo(const UniversalRaycastHit& other) const;
};

namespace RaycastUtility {

/// Hitboxes as they stood at the end of `frame`, and colliders of `layers` as they are: nearest first. Hits at about
/// the same distance come in no set order.
std::vector<UniversalRaycastHit> RaycastAll(const Ray& ray, LayerMask layers, int frame);
/// The same into `into`, whose memory is kept: for a shot.
void RaycastAll(const Ray& ray, LayerMask layers, int frame, std::vector<UniversalRaycastHit>& into);
/// Fills `results`, nearest first, up to 10 km away, without allocating; returns how many.
int RaycastNonAllocSortedByDist(const Ray& ray, LayerMask layers, std::span<RaycastHit> results);

} // namespace RaycastUtility
} // namespace kovar
