#include "engine/physics/character_surroundings.h"

#include "engine/physics/collision_world.h"

#include <algorithm>

namespace kovar {
namespace {

using Among = CharacterSurroundings::Among;

bool IsAmong(const ConvexPiece& piece, Among among) {
    const bool isScenery = piece.Owner->Kind == ColliderProxy::Role::Scenery;
    return among == Among::Everything || isScenery == (among == Among::Scenery);
}

} // namespace

void CharacterSurroundings::Gather(const CapsuleCollider& capsule, LayerMask layers, Vec3 position, float reach) {
    const Vec3 axis = Axis::Up * std::max(capsule.Height() / 2 - capsule.Radius(), 0.0f);
    _body = {capsule.Center() - axis, capsule.Center() + axis, capsule.Radius()};

    const Bounds bounds = _body.MovedBy(position).GetBounds();
    CollisionWorld& world = CollisionWorld::Current();
    world.Collect({bounds.Min - reach, bounds.Max + reach}, _pieces);
    std::erase_if(_pieces, [&](const ConvexPiece* piece) {
        const ColliderProxy& other = *piece->Owner;
        if (!IsAmong(*piece, Among::Scenery) &&
            (!other.BlocksCharacters || !capsule.IsEnabled() || other.Source.Object().IsWithin(capsule.Object()))) {
            return true;
        }
        return !layers.Contains(other.GetLayer()) || !world.CanTouch(ColliderProxy::Of(capsule), other);
    });
}

std::optional<CharacterSurroundings::Hit> CharacterSurroundings::Sweep(Vec3 position, Vec3 direction, float distance,
                                                                       Among among) const {
    std::optional<Hit> nearest;
    for (const ConvexPiece* piece : _pieces) {
        const std::optional<Hit> hit =
            IsAmong(*piece, among) ? SweepAgainst(*piece, position, direction, distance) : std::nullopt;
        if (hit && (!nearest || hit->Distance < nearest->Distance)) {
            nearest = hit;
        }
    }
    return nearest;
}

std::span<const CharacterSurroundings::Hit> CharacterSurroundings::SweepDown(Vec3 position, float distance) {
    _hitsBelow.clear();
    for (const ConvexPiece* piece : _pieces) {
        if (const std::optional<Hit> hit = SweepAgainst(*piece, position, -Axis::Up, distance)) {
            _hitsBelow.insert(std::ranges::upper_bound(_hitsBelow, hit->Distance, {}, &Hit::Distance), *hit);
        }
    }
    return _hitsBelow;
}

std::optional<PieceContact> CharacterSurroundings::FloorBelow(Vec3 position, float lowest) const {
    const Ray down{position + _body.From, -Axis::Up};
    std::optional<PieceContact> nearest;
    for (const ConvexPiece* piece : _pieces) {
        const float reach = nearest ? nearest->Distance : down.Origin.y - lowest;
        if (const auto hit = IsAmong(*piece, Among::Scenery) ? piece->Cast(down, 0, reach) : std::nullopt) {
            nearest = hit;
        }
    }
    return nearest;
}

Vec3 CharacterSurroundings::WayOut(Vec3 position, Among among) const {
    Vec3 offset;
    for (const ConvexPiece* piece : _pieces) {
        const RoundVolume body = _body.MovedBy(position + offset);
        if (IsAmong(*piece, among) && piece->Extent.Intersects(body.GetBounds())) {
            if (const std::optional<PieceContact> overlap = piece->Nearest(body, -Slop / 4)) {
                offset -= overlap->Normal * overlap->Distance;
            }
        }
    }
    return offset;
}

std::optional<CharacterSurroundings::Hit> CharacterSurroundings::SweepAgainst(const ConvexPiece& piece, Vec3 position,
                                                                              Vec3 direction, float distance) const {
    RoundVolume core = _body.MovedBy(position);
    core.Radius -= Slop;
    Bounds path = core.GetBounds();
    path.Include(core.MovedBy(direction * distance).GetBounds());
    std::optional<PieceContact> contact =
        piece.Extent.Intersects(path) ? piece.Sweep(core, direction, distance) : std::nullopt;
    if (!contact) {
        return {};
    }
    // Back to where the whole capsule touched.
    contact->Distance = std::max(contact->Distance + Slop / glm::dot(contact->Normal, direction), 0.0f);
    return Hit{*contact, &piece};
}

} // namespace kovar
