/*
 * Gathers the convex pieces around a capsule once, then answers sweeps, floor rays and overlap
 * queries from that list. Gather has to come first: it sets both the capsule's shape relative to
 * its object and the pieces that the queries read. Both kinds of sweep go through SweepAgainst,
 * which moves a slightly thinner capsule, and BackOff corrects the distances once the hits have
 * been compared. The list holds plain pointers into the proxies, so a rebuild of those ends its
 * use.
 */
#include "engine/physics/character_surroundings.h"

#include "engine/physics/collision_world.h"

#include <algorithm>

namespace kovar {
namespace {

using Among = CharacterSurroundings::Among;

bool IsAmong(const ConvexPiece& piece, Among among) {
    const bool isScenery = piece.Owner->Kind == ColliderProxy::Role::Scenery;
    // Characters means whatever is not scenery. Gather has already dropped the movers that do not
    // block.
    return among == Among::Everything || isScenery == (among == Among::Scenery);
}

/// From where the capsule is Slop deep in the piece to where it touched. Hits are compared before this: what a capsule
/// rests on is all at distance 0, and only the deeper touch tells a face from the edge at a seam.
void BackOff(PieceContact& hit, Vec3 direction) {
    // The normal faces against the motion, so the quotient is negative. Falling on a flat floor
    // gives a dot of -1, and 0.5 becomes 0.498; at a dot of -0.5 twice as much comes off. The
    // clamp keeps a resting capsule from being sent backwards.
    hit.Distance = std::max(hit.Distance + CharacterSurroundings::Slop / glm::dot(hit.Normal, direction), 0.0f);
}

} // namespace

void CharacterSurroundings::Gather(const CapsuleCollider& capsule, LayerMask layers, Vec3 position, float reach) {
    // A height of 2 and a radius of 0.5 put the ends of the segment 0.5 above and below the
    // center. A height under twice the radius leaves a sphere.
    const Vec3 axis = Axis::Up * std::max(capsule.Height() / 2 - capsule.Radius(), 0.0f);
    _body = {capsule.Center() - axis, capsule.Center() + axis, capsule.Radius()};

    const Bounds bounds = _body.MovedBy(position).GetBounds();
    CollisionWorld& world = CollisionWorld::Current();
    world.Collect({bounds.Min - reach, bounds.Max + reach}, _pieces);
    const ColliderProxy& own = ColliderProxy::Of(capsule);
    const LayerMask touched = layers.Without(world.LayersIgnoredBy(own.GetLayer()));
    std::erase_if(_pieces, [&](const ConvexPiece* piece) {
        const ColliderProxy& other = *piece->Owner;
        // Triggers are not in the list, as Collect looks through scenery and movers alone. Scenery
        // skips this test, so it still stops a capsule that is disabled.
        if (!IsAmong(*piece, Among::Scenery) &&
            (!other.BlocksCharacters || !capsule.IsEnabled() || other.Source.Object().IsWithin(capsule.Object()))) {
            return true;
        }
        return !touched.Contains(other.PlacedLayer) || world.IgnoresPair(own, other);
    });
}

std::optional<CharacterSurroundings::Hit> CharacterSurroundings::Sweep(Vec3 position, Vec3 direction, float distance,
                                                                       Among among) const {
    std::optional<Hit> nearest;
    for (const ConvexPiece* piece : _pieces) {
        const std::optional<Hit> hit =
            IsAmong(*piece, among) ? SweepAgainst(*piece, position, direction, distance) : std::nullopt;
        // On a tie the earlier piece stays. Collect sorts by collider id, which makes the choice
        // repeatable.
        if (hit && (!nearest || hit->Distance < nearest->Distance)) {
            nearest = hit;
        }
    }
    if (nearest) {
        BackOff(*nearest, direction);
    }
    return nearest;
}

std::span<const CharacterSurroundings::Hit> CharacterSurroundings::SweepDown(Vec3 position, float distance) {
    _hitsBelow.clear();
    for (const ConvexPiece* piece : _pieces) {
        if (const std::optional<Hit> hit = SweepAgainst(*piece, position, -Axis::Up, distance)) {
            // Inserting after equal distances keeps those hits in the order of the pieces.
            _hitsBelow.insert(std::ranges::upper_bound(_hitsBelow, hit->Distance, {}, &Hit::Distance), *hit);
        }
    }
    for (Hit& hit : _hitsBelow) {
        BackOff(hit, -Axis::Up);
    }
    return _hitsBelow;
}

std::optional<PieceContact> CharacterSurroundings::FloorBelow(Vec3 point, float depth) const {
    const Ray down{point, -Axis::Up};
    std::optional<PieceContact> nearest;
    for (const ConvexPiece* piece : _pieces) {
        // Each hit shortens the ray for the pieces that follow, so the last hit is the nearest.
        const float reach = nearest ? nearest->Distance : depth;
        if (const auto hit = IsAmong(*piece, Among::Scenery) ? piece->Cast(down, 0, reach) : std::nullopt) {
            nearest = hit;
        }
    }
    return nearest;
}

std::optional<Vec3> CharacterSurroundings::WayOut(Vec3 position, Among among) const {
    Vec3 offset;
    bool overlaps = false;
    for (const ConvexPiece* piece : _pieces) {
        // Each piece is tested from where the pushes so far have taken the capsule. This is a
        // single pass, so a later push may lead back into an earlier piece.
        const RoundVolume body = _body.MovedBy(position + offset);
        if (IsAmong(*piece, among) && piece->Extent.Intersects(body.GetBounds())) {
            if (const std::optional<PieceContact> overlap = piece->Nearest(body, -Slop / 4)) {
                // The distance is negative in an overlap: -0.01 on a floor lifts the capsule by
                // 0.01.
                offset -= overlap->Normal * overlap->Distance;
                overlaps = true;
            }
        }
    }
    return overlaps ? std::optional(offset) : std::nullopt;
}

std::optional<CharacterSurroundings::Hit> CharacterSurroundings::SweepAgainst(const ConvexPiece& piece, Vec3 position,
                                                                              Vec3 direction, float distance) const {
    RoundVolume core = _body.MovedBy(position);
    core.Radius -= Slop;
    Bounds path = core.GetBounds();
    // The box around both ends covers the whole straight path, so a piece outside it needs no
    // exact sweep.
    path.Include(core.MovedBy(direction * distance).GetBounds());
    std::optional<PieceContact> contact =
        piece.Extent.Intersects(path) ? piece.Sweep(core, direction, distance) : std::nullopt;
    if (!contact) {
        return {};
    }
    return Hit{*contact, &piece};
}

} // namespace kovar
