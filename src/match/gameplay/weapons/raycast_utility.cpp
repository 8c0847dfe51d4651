#include "match/gameplay/weapons/raycast_utility.h"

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
    const std::vector<net::HitboxHit> hitboxHits = net::RaycastHitboxes(ray, frame);
    const Ray normalised{ray.Origin, Normalized(ray.Direction)};
    const std::vector<kovar::RaycastHit> physicsHits = Physics::RaycastAll(normalised, Physics::Unlimited, layers);

    std::vector<UniversalRaycastHit> hits;
    hits.reserve(hitboxHits.size() + physicsHits.size());
    for (const net::HitboxHit& hit : hitboxHits) {
        hits.push_back(UniversalRaycastHit::From(hit));
    }
    for (const kovar::RaycastHit& hit : physicsHits) {
        hits.push_back(UniversalRaycastHit::From(hit));
    }
    // Plain distance order refines CompareTo, whose near-ties may come in either order, and is a strict weak order.
    std::ranges::stable_sort(hits, [](const auto& a, const auto& b) { return a.Distance() < b.Distance(); });
    return hits;
}

int RaycastUtility::RaycastNonAllocSortedByDist(const Ray& ray, LayerMask layers, std::span<RaycastHit> results) {
    // The physics layer already hands them back nearest first.
    return Physics::RaycastNonAlloc({ray.Origin, Normalized(ray.Direction)}, results, 10000, layers);
}

} // namespace kovar
