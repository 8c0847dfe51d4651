#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/convex_piece.h"

struct btDbvtNode;

namespace kovar {

/// What the physics keeps for each collider.
struct ColliderProxy {
    enum class Role { Absent, Scenery, Mover, Trigger };

    explicit ColliderProxy(Collider& source) : Source(source) {}

    static ColliderProxy& Of(const Collider& collider) { return *collider._proxy; }

    /// The object's layer now. Queries read PlacedLayer, which is the same for every collider that they come upon and
    /// needs no trip to the object.
    Layer GetLayer() const { return Source.Object().GetLayer(); }
    /// Places the pieces where the object is now.
    void Rebuild();

    Collider& Source;
    /// Counts up in the order in which colliders are first used. Every tie is broken by it, and never by an address.
    std::uint64_t Id = 0;
    Role Kind = Role::Absent;
    Bounds Extent;
    std::vector<ConvexPiece> Pieces;
    std::vector<btDbvtNode*> Leaves;
    Handle<RigidBody> Body;
    /// The ids of the colliders that it ignores.
    std::vector<std::uint64_t> Ignored;
    /// Changes with every Rebuild.
    std::uint32_t Revision = 0;
    /// The object's layer at the last Rebuild. A change of layer makes the proxy stale, and the world rebuilds stale
    /// proxies before it answers.
    Layer PlacedLayer = Layer::Default;
    bool IsStale = false;
    bool BlocksCharacters = true;
};

} // namespace kovar
