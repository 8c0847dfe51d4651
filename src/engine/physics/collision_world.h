#pragma once

#include "engine/physics/scenery_tree.h"

#include <array>
#include <cstdint>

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
    LayerMask LayersIgnoredBy(Layer layer) const { return _ignoredLayers[static_cast<int>(layer)]; }
    /// Whether the two are set to ignore each other, whatever their layers.
    bool IgnoresPair(const ColliderProxy& a, const ColliderProxy& b) const;

    /// Overwrites `found` with the solid pieces whose boxes meet `bounds`, oldest collider first.
    void Collect(const Bounds& bounds, std::vector<const ConvexPiece*>& found);
    /// Shows the visitor every solid piece that a sphere may hit on its way, in no particular order. Of the movers it
    /// shows only those on `layers`; the scenery's pieces come whatever their layer.
    void Trace(const Ray& ray, float radius, float reach, const PieceVisitor& visit,
               LayerMask layers = LayerMask::All());

    /// Solid colliders that are not scenery, oldest first.
    std::span<ColliderProxy* const> Movers();
    /// Oldest first.
    std::span<ColliderProxy* const> Triggers();
    /// Overwrites `found` with the movers and the triggers other than `proxy` whose boxes meet its box and that it can
    /// touch, in no particular order. All of them are brought up to date first, `proxy` too.
    void CollectNear(const ColliderProxy& proxy, std::vector<const ColliderProxy*>& found);
    /// Brings the solid colliders up to date.
    void Refresh();

private:
    void Identify(ColliderProxy& proxy);
    std::vector<ColliderProxy*>& ListOf(const ColliderProxy& proxy);

    /// A mover's or a trigger's box, in an array of its own so that a search runs through it without a jump.
    struct PlacedBox {
        Bounds Extent;
        const ColliderProxy* Proxy;
    };

    void PlaceBoxes();

    SceneryTree _scenery;
    std::vector<ColliderProxy*> _movers;
    std::vector<ColliderProxy*> _triggers;
    std::vector<ColliderProxy*> _staleSolids;
    std::array<LayerMask, LayerCount> _ignoredLayers;
    std::uint64_t _lastId = 0;
    bool _hasStaleTriggers = false;
    /// Counts the changes of a collider's place or role; the boxes are copied again when it has moved on.
    std::uint64_t _changes = 0;
    std::uint64_t _boxesOfChange = ~std::uint64_t{0};
    /// By layer; those of layer i begin at _layerStarts[i].
    std::vector<PlacedBox> _boxes;
    std::array<std::uint32_t, LayerCount + 1> _layerStarts{};
};

} // namespace kovar
