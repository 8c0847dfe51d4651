#include "match/gameplay/weapons/raycast_utility.h"

#include "engine/core/stable_sort.h"
#include "engine/physics/collider.h"

#include <algorithm>

namespace kovar {

SceneObject* UniversalRaycastHit::Object() const {
    if (IsNetHit) {
        return NetPhysicsHit.Hitbox ? &NetPhysicsHit.Hitbox->Object() : nullptr;
    }
    return RaycastHit.Collider ? &RaycastHit.Collider->Object() : nullptr;
}

int UniversalRaycastHit::CompareTo(const UniversalRaycastHit& other) const {
    if (Approximately(Distance(), other.Distance())) {
        return 0;
    }
    return Distance() < other.Distance() ? -1 : 1;
}

std::vector<UniversalRaycastHit> RaycastUtility::RaycastAll(const Ray& ray, LayerMask layers, int frame) {
    std::vector<UniversalRaycastHit> hits;
    RaycastAll(ray, layers, frame, hits);
    return hits;
}

void RaycastUtility::RaycastAll(const Ray& ray, LayerMask layers, int frame, std::vector<UniversalRaycastHit>& into) {
    // Kept for their memory. Nothing that runs in here casts again.
    thread_local std::vector<net::HitboxHit> hitboxHits;
    thread_local std::vector<kovar::RaycastHit> physicsHits;
    net::RaycastHitboxes(ray, frame, hitboxHits);
    const Ray normalised{ray.Origin, Normalized(ray.Direction)};
    Physics::RaycastAll(normalised, Physics::Unlimited, layers, physicsHits);

    into.clear();
    into.reserve(hitboxHits.size() + physicsHits.size());
    for (const net::HitboxHit& hit : hitboxHits) {
        into.push_back(UniversalRaycastHit::From(hit));
    }
    for (const kovar::RaycastHit& hit : physicsHits) {
        into.push_back(UniversalRaycastHit::From(hit));
    }
    // Plain distance order refines CompareTo, whose near-ties may come in either order, and is a strict weak order.
    StableSort(std::span(into), [](const auto& a, const auto& b) { return a.Distance() < b.Distance(); });
    hitboxHits.clear(); // the hits hold handles, which should not outlive the shot
    physicsHits.clear();
}

int RaycastUtility::RaycastNonAllocSortedByDist(const Ray& ray, LayerMask layers, std::span<RaycastHit> results) {
    // The physics layer already hands them back nearest first.
    return Physics::RaycastNonAlloc({ray.Origin, Normalized(ray.Direction)}, results, 10000, layers);
}

} // namespace kovar
