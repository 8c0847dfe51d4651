#pragma once

#include "engine/physics/collider_proxy.h"

namespace kovar {

/// The few pieces that a character can reach in one step, and the questions that its motor asks of them. Positions
/// are those of the character's object. Good until any collider changes.
///
/// A character rests exactly on what it touches, but a sweep is stopped only by what it would enter deeper than Slop.
/// So the seams of floors and walls never catch it.
class CharacterSurroundings {
public:
    static constexpr float Slop = 0.002f;

    enum class Among { Everything, Scenery, Characters };

    struct Hit : PieceContact {
        const ConvexPiece* Piece = nullptr;
    };

    void Gather(const CapsuleCollider& capsule, LayerMask layers, Vec3 position, float reach);

    /// The height of the capsule's lowest point.
    float FeetAt(Vec3 position) const { return position.y + _body.From.y - _body.Radius; }

    std::optional<Hit> Sweep(Vec3 position, Vec3 direction, float distance, Among among = Among::Everything) const;
    /// Everything that a fall of `distance` would hit, nearest first. Good until the next call.
    std::span<const Hit> SweepDown(Vec3 position, float distance);
    /// The first scenery straight under a point.
    std::optional<PieceContact> FloorBelow(Vec3 point, float depth) const;
    /// The offset that takes the capsule out of each overlap in turn; empty if there is none.
    std::optional<Vec3> WayOut(Vec3 position, Among among) const;

private:
    std::optional<Hit> SweepAgainst(const ConvexPiece& piece, Vec3 position, Vec3 direction, float distance) const;

    RoundVolume _body;
    std::vector<const ConvexPiece*> _pieces;
    std::vector<Hit> _hitsBelow;
};

} // namespace kovar
