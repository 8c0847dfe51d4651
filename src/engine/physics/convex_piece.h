#pragma once

#include "engine/core/geometry.h"
#include "engine/physics/polytope.h"

#include <optional>

namespace kovar {

struct ColliderProxy;

/// All that lies within a radius of a segment: a capsule, a sphere or a point.
struct RoundVolume {
    Vec3 From;
    Vec3 To;
    float Radius = 0;

    RoundVolume MovedBy(Vec3 offset) const { return {From + offset, To + offset, Radius}; }
    Bounds GetBounds() const { return {glm::min(From, To) - Radius, glm::max(From, To) + Radius}; }
};

/// Where a piece is nearest to a round volume, or is hit by one.
struct PieceContact {
    /// The gap, negative in an overlap; of a cast, how far it got.
    float Distance = 0;
    /// On the piece, and away from it.
    Vec3 Point;
    Vec3 Normal;
    /// On an edge or a corner of a polytope.
    bool IsOnEdge = false;
};

/// What colliders are made of, in the world: a polytope, or else a round volume.
///
/// The tests are closed forms and not an iterative search, so a face gives its exact normal. That is what lets a
/// character slide along a wall without a tremor.
struct ConvexPiece {
    Polytope Solid;
    RoundVolume Round;
    Bounds Extent;
    ColliderProxy* Owner = nullptr;

    bool IsRound() const { return Solid.Faces.empty(); }
    Bounds ComputeExtent() const;

    /// Empty if the gap is wider than `maxGap`.
    std::optional<PieceContact> Nearest(const RoundVolume& volume, float maxGap) const;
    bool Overlaps(const ConvexPiece& other) const;

    /// Moves the volume along a unit vector until it touches. One that overlaps from the start hits at once if it is
    /// moving further in, and otherwise not at all.
    std::optional<PieceContact> Sweep(const RoundVolume& volume, Vec3 direction, float maxDistance) const;
    /// A ray, or with a radius a sphere. It misses if it starts inside.
    std::optional<PieceContact> Cast(const Ray& ray, float radius, float maxDistance) const;
};

} // namespace kovar
