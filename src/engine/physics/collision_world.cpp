/*
 * Files active colliders as scenery, movers or triggers and finds those near a box or along a ray.
 * Changes are not worked out at once: Invalidate marks a proxy stale, and the queries rebuild
 * stale solids through Refresh, and triggers through Triggers, before they read extents. Movers
 * and triggers are kept in lists sorted by id, which gives results a repeatable order. Additions,
 * removals and invalidations raise one counter, by which CollectNear knows whether its sorted
 * boxes still hold.
 */
#include "engine/physics/collision_world.h"

#include "engine/physics/character_motor.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/slab_ray.h"
#include "engine/scene/per_engine.h"

#include <algorithm>

namespace kovar {
namespace {

using Role = ColliderProxy::Role;

Role RoleOf(const ColliderProxy& proxy) {
    const Collider& collider = proxy.Source;
    // Being a trigger outweighs the rest, so a trigger on a body is still filed as a trigger.
    if (collider.IsTrigger()) {
        return Role::Trigger;
    }
    const bool isRound =
        dynamic_cast<const SphereCollider*>(&collider) || dynamic_cast<const CapsuleCollider*>(&collider);
    const bool isCarried = proxy.Body || collider.Object().GetComponentInParent<CharacterMotor>();
    return isRound || isCarried ? Role::Mover : Role::Scenery;
}

bool IsOlder(const ColliderProxy* a, const ColliderProxy* b) {
    return a->Id < b->Id;
}

} // namespace

CollisionWorld& CollisionWorld::Current() {
    return EngineService<CollisionWorld>();
}

void CollisionWorld::Add(ColliderProxy& proxy) {
    ++_changes;
    Identify(proxy);
    // The order matters: the body is needed for the two lines below, and Kind decides where the
    // proxy is listed and how it is invalidated.
    proxy.Body = proxy.Source.AttachedBody();
    // Colliders of a body stop characters only if that body's object has a motor too. Without a
    // body they do so in any case.
    proxy.BlocksCharacters = !proxy.Body || proxy.Body->GetComponent<CharacterMotor>();
    proxy.Kind = RoleOf(proxy);
    if (proxy.Kind != Role::Scenery) {
        std::vector<ColliderProxy*>& list = ListOf(proxy);
        // A proxy keeps its id while it is switched off, so it returns to its old place among the
        // others.
        list.insert(std::ranges::upper_bound(list, &proxy, IsOlder), &proxy);
    }
    Invalidate(proxy);
}

void CollisionWorld::Remove(ColliderProxy& proxy) {
    ++_changes;
    if (proxy.Kind == Role::Scenery) {
        _scenery.Remove(proxy);
    } else {
        std::erase(ListOf(proxy), &proxy);
    }
    // A proxy left in the list would be rebuilt by the next Refresh, by which time its collider
    // may be destroyed.
    if (std::exchange(proxy.IsStale, false)) {
        std::erase(_staleSolids, &proxy);
    }
    proxy.Kind = Role::Absent;
}

void CollisionWorld::Invalidate(ColliderProxy& proxy) {
    ++_changes;
    proxy.IsStale = true;
    if (proxy.Kind == Role::Trigger) {
        _hasStaleTriggers = true;
    } else {
        // The caller makes sure that the proxy is not stale yet, or it would be listed twice.
        _staleSolids.push_back(&proxy);
    }
}

void CollisionWorld::IgnoreLayers(Layer a, Layer b, bool ignore) {
    for (const auto& [layer, other] : {std::pair(a, b), std::pair(b, a)}) {
        LayerMask& ignored = _ignoredLayers[static_cast<int>(layer)];
        ignored = ignore ? ignored.With(other) : ignored.Without(other);
    }
}

void CollisionWorld::IgnorePair(ColliderProxy& a, ColliderProxy& b, bool ignore) {
    // A collider that was never enabled has no id yet. Storing 0 for it would match every other
    // collider without one.
    Identify(a);
    Identify(b);
    for (const auto& [proxy, other] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        // Erasing first keeps the id from being stored twice when a pair is ignored repeatedly.
        std::erase(proxy->Ignored, other->Id);
        if (ignore) {
            proxy->Ignored.push_back(other->Id);
        }
    }
}

bool CollisionWorld::CanTouch(const ColliderProxy& a, const ColliderProxy& b) const {
    return !LayersIgnoredBy(a.GetLayer()).Contains(b.GetLayer()) && !IgnoresPair(a, b);
}

bool CollisionWorld::IgnoresPair(const ColliderProxy& a, const ColliderProxy& b) const {
    // One list is enough, because IgnorePair writes to both.
    return std::ranges::find(a.Ignored, b.Id) != a.Ignored.end();
}

void CollisionWorld::Collect(const Bounds& bounds, std::vector<const ConvexPiece*>& found) {
    Refresh();
    found.clear();
    _scenery.Collect(bounds, found);
    for (const ColliderProxy* mover : _movers) {
        if (mover->Extent.Intersects(bounds)) {
            for (const ConvexPiece& piece : mover->Pieces) {
                found.push_back(&piece);
            }
        }
    }
    // The pieces of one collider are elements of one array, so their addresses are in a fixed order.
    std::ranges::sort(found, [](const ConvexPiece* a, const ConvexPiece* b) {
        return a->Owner == b->Owner ? a < b : IsOlder(a->Owner, b->Owner);
    });
}

void CollisionWorld::Trace(const Ray& ray, float radius, float reach, const PieceVisitor& visit, LayerMask layers) {
    Refresh();
    const SlabRay slabs(ray, radius);
    // The visitor returns how far the ray still has to go. After a hit at 4 it can return 4, and a
    // mover that the ray enters at 6 is skipped.
    reach = _scenery.Trace(slabs, reach, visit);
    for (const ColliderProxy* mover : _movers) {
        // The mask is tested here for movers only; scenery goes to the visitor without it.
        if (layers.Contains(mover->PlacedLayer) && slabs.Enter(mover->Extent.Min, mover->Extent.Max) <= reach) {
            for (const ConvexPiece& piece : mover->Pieces) {
                reach = visit(piece);
            }
        }
    }
}

std::span<ColliderProxy* const> CollisionWorld::Movers() {
    Refresh();
    return _movers;
}

std::span<ColliderProxy* const> CollisionWorld::Triggers() {
    // The flag spares the walk through all triggers when none has changed.
    if (std::exchange(_hasStaleTriggers, false)) {
        for (ColliderProxy* trigger : _triggers) {
            if (trigger->IsStale) {
                trigger->Rebuild();
            }
        }
    }
    return _triggers;
}

void CollisionWorld::CollectNear(const ColliderProxy& proxy, std::vector<const ColliderProxy*>& found) {
    Refresh();
    (void)Triggers();
    // Every rebuild of a proxy follows its invalidation, and so does a change of its layer: an unchanged count
    // means unchanged boxes.
    if (_boxesOfChange != _changes) {
        _boxesOfChange = _changes;
        PlaceBoxes();
    }
    found.clear();
    const LayerMask ignored = _ignoredLayers[static_cast<int>(proxy.GetLayer())];
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (ignored.Contains(static_cast<Layer>(layer))) {
            continue;
        }
        const auto first = _boxes.begin() + _layerStarts[layer];
        const auto last = _boxes.begin() + _layerStarts[layer + 1];
        for (auto box = first; box != last; ++box) {
            // The proxy may be in the boxes itself, so it is left out by address.
            if (box->Extent.Intersects(proxy.Extent) && box->Proxy != &proxy) {
                found.push_back(box->Proxy);
            }
        }
    }
    if (!proxy.Ignored.empty()) {
        std::erase_if(found, [&](const ColliderProxy* other) { return IgnoresPair(proxy, *other); });
    }
}

void CollisionWorld::PlaceBoxes() {
    std::array<std::uint32_t, LayerCount + 1> counts{};
    for (const std::vector<ColliderProxy*>* list : {&_movers, &_triggers}) {
        for (const ColliderProxy* each : *list) {
            // Counted one place further on, so that the sums below turn into the start of each
            // layer.
            ++counts[static_cast<int>(each->PlacedLayer) + 1];
        }
    }
    for (int layer = 0; layer < LayerCount; ++layer) {
        // With two boxes in layer 0, none in layer 1 and three in layer 2, the starts become 0, 2,
        // 2 and 5. A layer ends where the next one starts, so an empty one spans nothing.
        counts[layer + 1] += counts[layer];
    }
    // Saved before the loop below uses the counts up as write positions.
    _layerStarts = counts;
    _boxes.resize(counts[LayerCount]);
    for (const std::vector<ColliderProxy*>* list : {&_movers, &_triggers}) {
        for (const ColliderProxy* each : *list) {
            // Within a layer, movers come before triggers, and both stay in the order of their
            // ids.
            _boxes[counts[static_cast<int>(each->PlacedLayer)]++] = {each->Extent, each};
        }
    }
}

void CollisionWorld::Refresh() {
    for (ColliderProxy* proxy : _staleSolids) {
        // Scenery is taken out while the proxy still has its old pieces, because Rebuild
        // overwrites them.
        _scenery.Remove(*proxy);
        proxy->Rebuild();
        if (proxy->Kind == Role::Scenery) {
            _scenery.Insert(*proxy);
        }
    }
    _staleSolids.clear();
    _scenery.Balance();
}

void CollisionWorld::Identify(ColliderProxy& proxy) {
    // Zero means not yet identified. Once given, an id stays, so ignored pairs and the order of
    // ties outlast switching a collider off and on.
    if (proxy.Id == 0) {
        proxy.Id = ++_lastId;
    }
}

std::vector<ColliderProxy*>& CollisionWorld::ListOf(const ColliderProxy& proxy) {
    // Goes by Kind, so that has to be set first. Callers handle scenery themselves; here it would
    // end up among the movers.
    return proxy.Kind == Role::Trigger ? _triggers : _movers;
}

} // namespace kovar
