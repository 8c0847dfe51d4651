#pragma once

#include "engine/physics/scenery_tree.h"

namespace kovar {

/// Knows where every enabled collider of the current engine is. A collider that moves is only noted, and is brought
/// up to date by the next question.
///
/// Scenery is in a tree. The rest is in plain lists, because it is little and moves in every frame.
class CollisionWorld {
public:
    static CollisionWorld& Current();

    void Add(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    void Invalidate(ColliderProxy& proxy);

    void IgnoreLayers(Layer a, Layer b, bool ignore);
    void IgnorePair(ColliderProxy& a, ColliderProxy& b, bool ignore);
    bool CanTouch(const ColliderProxy& a, const ColliderProxy& b) const;

    /// Overwrites `found` with the solid pieces whose boxes meet `bounds`, oldest collider first.
    void Collect(const Bounds& bounds, std::vector<const ConvexPiece*>& found);
    /// Shows the visitor every solid piece that a sphere may hit on its way, in no particular order.
    void Trace(const Ray& ray, float radius, float reach, const PieceVisitor& visit);

    /// Solid colliders that are not scenery, oldest first.
    std::span<ColliderProxy* const> Movers();
    /// Oldest first.
    std::span<ColliderProxy* const> Triggers();
    /// Brings the solid colliders up to date.
    void Refresh();

private:
    void Identify(ColliderProxy& proxy);
    std::vector<ColliderProxy*>& ListOf(const ColliderProxy& proxy);

    SceneryTree _scenery;
    std::vector<ColliderProxy*> _movers;
    std::vector<ColliderProxy*> _triggers;
    std::vector<ColliderProxy*> _staleSolids;
    std::array<LayerMask, LayerCount> _ignoredLayers;
    std::uint64_t _lastId = 0;
    bool _hasStaleTriggers = false;
};

} // namespace kovar
