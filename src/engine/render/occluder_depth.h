#pragma once

#include "engine/core/geometry.h"

#include <array>
#include <vector>

namespace kovar {

/// A box of scenery that is drawn closed and opaque: nothing behind it shows through it.
struct Occluder {
    Vec3 Center;
    Vec3 Size;
    Quat Rotation;
    /// How far in its edges are cut; inside that it is whole.
    float Bevel = 0;

    /// At least as far as its farthest corner is from `point`.
    float Reach(Vec3 point) const { return glm::distance(Center, point) + glm::length(Size) * 0.5f; }
};

/// An occluder made of one or more that meet, and the box in the same frame around those. From inside that box, or
/// where the near plane cuts into it, the eye may see past what the occluder covers.
struct JoinedOccluder {
    Occluder Shape;
    Occluder Around;

    /// How far `point` is from `Around`.
    float DistanceFrom(Vec3 point) const;
};

/// Joins occluders that share a whole face into one, and covers the seam where two meet along part of a face with a
/// box that lies within both: a row of separate boxes would let a pixel on each seam see past them.
std::vector<JoinedOccluder> JoinedOccluders(const std::vector<Occluder>& occluders);

/// A coarse picture of how near the occluders of one view come, to leave out what lies wholly behind them.
///
/// It errs one way only. A pixel takes an occluder's depth where the occluder covers all of the pixel, and the
/// farthest depth the occluder has there; a box is hidden if every pixel that it touches holds something nearer than
/// its nearest corner. What the near or far plane cuts off an occluder hides nothing.
class OccluderDepth {
public:
    static constexpr int Width = 160;
    static constexpr int Height = 90;

    /// Empties it for a view. `eye` is the camera's place with w = 1, or for an orthographic camera the way back
    /// along its view with w = 0.
    void Begin(const Mat4& viewProjection, Vec4 eye);
    /// `inset` is taken off every side first, beyond the bevel.
    void Add(const Occluder& box, float inset = 0);
    /// Makes the tests that follow quicker, until the next Add.
    void Settle();
    enum class Sight {
        /// Wholly behind what was added.
        Hidden,
        Partly,
        /// Nothing that was added is in front of any of it.
        Clear,
    };
    /// Hidden only if it is so; Clear only after Settle, and only if it is so.
    Sight Test(const Bounds& box) const;
    /// False only if the box lies wholly behind what was added.
    bool MayShow(const Bounds& box) const { return Test(box) != Sight::Hidden; }
    /// Whether any pixel holds an occluder.
    bool HidesAnything() const { return _covered; }

private:
    /// Squares of pixels, each with the farthest depth in it.
    static constexpr int Tile = 8;
    static constexpr int TileColumns = (Width + Tile - 1) / Tile;
    static constexpr int TileRows = (Height + Tile - 1) / Tile;

    /// `corners` in clip space, round the face's outside.
    void FillFace(const std::array<Vec4, 4>& corners);
    void FillPolygon(std::span<const Vec3> points);
    /// Whether any pixel from `first` to `last` is at `depth` or beyond.
    bool AnyNoNearer(glm::ivec2 first, glm::ivec2 last, float depth) const;

    Mat4 _viewProjection{1};
    Vec4 _eye{};
    /// Depth after the projection, from -1 to 1; rows from the bottom.
    std::vector<float> _depth;
    std::vector<float> _farthestInTile;
    std::vector<float> _nearestInTile;
    bool _tilesStale = true;
    bool _covered = false;
};

} // namespace kovar
