/*
 * Answers casts and overlap questions from the pieces in the current CollisionWorld. The casts go
 * through ForEachHit, which passes on hits in any order and lets its caller shorten the reach
 * after each, so that farther pieces can be skipped. The overlap tests collect pieces by their
 * boxes and then measure the gap to each.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collision_world.h"

#include <algorithm>

namespace kovar::Physics {
namespace {

constexpr float LongestCast = 1e6f;

struct PieceHit {
    PieceContact Contact;
    ColliderProxy* Proxy = nullptr;

    // At equal distances the lower id wins, so the order in which pieces turn up does not decide
    // the result.
    bool operator<(const PieceHit& other) const {
        return std::pair(Contact.Distance, Proxy->Id) < std::pair(other.Contact.Distance, other.Proxy->Id);
    }
    RaycastHit Publish() const { return {Proxy->Source, Contact.Point, Contact.Normal, Contact.Distance}; }
};

/// Calls `take` with every hit, in any order. It returns the distance beyond which it wants no more.
template <class Take>
void ForEachHit(Ray ray, float radius, float maxDistance, LayerMask layers, Take take) {
    ray.Direction = Normalized(ray.Direction);
    // A direction left without length, a NaN and a negative distance all end here without a hit.
    // The negated comparisons are what catches the NaN.
    if (!IsFinite(ray.Origin) || !(LengthSquared(ray.Direction) > 0) || !(maxDistance >= 0)) {
        return;
    }
    float reach = std::min(maxDistance, LongestCast);
    // The layer first: a cast against a round piece is an iterative search, and the players' capsules are round.
    const auto visit = [&](const ConvexPiece& piece) {
        // Trace applies the mask to movers only, so scenery on other layers is turned away here.
        if (!layers.Contains(piece.Owner->PlacedLayer)) {
            return reach;
        }
        if (const std::optional<PieceContact> contact = piece.Cast(ray, radius, reach)) {
            // The minimum lets `take` answer Unlimited to leave the reach as it is; no answer can
            // widen it.
            reach = std::min(reach, take(PieceHit{*contact, piece.Owner}));
        }
        return reach;
    };
    CollisionWorld::Current().Trace(ray, radius, reach, std::cref(visit), layers);
}

/// Keeps `hits[0..count)` the nearest hit of each collider, in order, as far as there is room.
std::size_t InsertHit(std::span<RaycastHit> hits, std::size_t count, const PieceHit& hit) {
    const auto isBefore = [&hit](const RaycastHit& other) {
        return hit < PieceHit{{other.Distance}, &ColliderProxy::Of(*other.Collider)};
    };
    const auto filled = hits.first(count);
    const std::size_t place = std::ranges::find_if(filled, isBefore) - filled.begin();
    const std::size_t same =
        std::ranges::find_if(filled, [&](const RaycastHit& other) { return other.Collider == &hit.Proxy->Source; }) -
        filled.begin();
    if (same < place || place == hits.size()) {
        return count;
    }
    // With {A 2, B 5, C 9} and room for 4, a hit on C at 3 has place 1 and same 2: B moves over
    // the old C and the count stays 3. A hit on a new D at 3 has same 3 and makes the count 4.
    // With room for only 3, C would fall off the end.
    const std::size_t dropped = std::min(same, hits.size() - 1);
    for (std::size_t i = dropped; i > place; --i) {
        hits[i] = std::move(hits[i - 1]);
    }
    hits[place] = hit.Publish();
    return std::max(count, dropped + 1);
}

} // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    return SphereCast(ray, 0, maxDistance, layers);
}

bool RaycastAny(const Ray& ray, float maxDistance, LayerMask layers) {
    // A reach below zero ends the search: every box is entered at zero or later.
    constexpr float Done = -1;
    bool hit = false;
    ForEachHit(ray, 0, maxDistance, layers, [&](const PieceHit&) {
        hit = true;
        return Done;
    });
    return hit;
}

std::optional<RaycastHit> RaycastFirst(const Ray& ray, float maxDistance, LayerMask layers,
                                       const std::function<bool(const Collider&)>& accept) {
    std::optional<PieceHit> nearest;
    ForEachHit(ray, 0, maxDistance, layers, [&](const PieceHit& hit) {
        // The filter is asked only about hits that would take the lead, in no order, and perhaps
        // repeatedly for one collider. A refused hit does not shorten the reach, so what lies
        // behind it is still found.
        if ((!nearest || hit < *nearest) && accept(hit.Proxy->Source)) {
            nearest = hit;
        }
        return nearest ? nearest->Contact.Distance : Unlimited;
    });
    return nearest ? std::optional(nearest->Publish()) : std::nullopt;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, maxDistance, layers, hits);
    return hits;
}

void RaycastAll(const Ray& ray, float maxDistance, LayerMask layers, std::vector<RaycastHit>& into) {
    constexpr std::size_t UsualHits = 8;
    into.clear();
    std::size_t count = 0;
    ForEachHit(ray, 0, maxDistance, layers, [&](const PieceHit& hit) {
        // There is always a free place at the end, so InsertHit drops no collider. The blanks are
        // cut off after the search.
        into.resize(std::max(count + 1, UsualHits));
        count = InsertHit(into, count, hit);
        return Unlimited;
    });
    into.resize(count);
}

int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, LayerMask layers) {
    if (results.empty()) {
        return 0;
    }
    std::size_t count = 0;
    ForEachHit(ray, 0, maxDistance, layers, [&](const PieceHit& hit) {
        count = InsertHit(results, count, hit);
        // Once the places are full, only a nearer hit matters. With room for two and hits at 4 and
        // 9 the reach is 9; a hit at 6 pushes out the 9 and shortens it to 6.
        return count == results.size() ? results.back().Distance : Unlimited;
    });
    return static_cast<int>(count);
}

std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask layers) {
    // ForEachHit normalizes the direction, so the length is passed as the distance. Equal ends
    // give no hit.
    return Raycast({from, to - from}, glm::distance(from, to), layers);
}

// A hit's distance is how far the sphere's centre travels, not how far off the touched point is. A
// piece that the sphere overlaps at the start is missed.
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layers) {
    std::optional<PieceHit> nearest;
    ForEachHit(ray, radius, maxDistance, layers, [&](const PieceHit& hit) {
        if (!nearest || hit < *nearest) {
            nearest = hit;
        }
        return nearest->Contact.Distance;
    });
    return nearest ? std::optional(nearest->Publish()) : std::nullopt;
}

std::vector<Handle<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask layers) {
    return OverlapCapsule(center, center, radius, layers);
}

std::vector<Handle<Collider>> OverlapCapsule(Vec3 from, Vec3 to, float radius, LayerMask layers) {
    const RoundVolume volume{from, to, radius};
    std::vector<const ConvexPiece*> pieces;
    CollisionWorld::Current().Collect(volume.GetBounds(), pieces);
    std::vector<Handle<Collider>> found;
    for (const ConvexPiece* piece : pieces) {
        Collider& collider = piece->Owner->Source;
        // Collect goes collider by collider, so a look at the last entry is enough to list each
        // one once.
        const bool isListed = !found.empty() && found.back() == &collider;
        if (!isListed && layers.Contains(piece->Owner->PlacedLayer) && piece->Nearest(volume, 0)) {
            found.emplace_back(collider);
        }
    }
    return found;
}

// The casts and overlap tests above go by the layer mask and do not ask about this setting or
// IgnoreCollision's.
void IgnoreLayerCollision(Layer a, Layer b, bool ignore) {
    CollisionWorld::Current().IgnoreLayers(a, b, ignore);
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    CollisionWorld::Current().IgnorePair(ColliderProxy::Of(a), ColliderProxy::Of(b), ignore);
}

} // namespace kovar::Physics
