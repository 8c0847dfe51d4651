/*
 * Measures the gap between a convex piece and a round volume, and builds overlap tests and casts
 * on that. Nearest compares two segments for a round piece, and for a polytope tries the foremost
 * face before the edges. Sweep calls it repeatedly while it moves the volume up to the surface. A
 * thin ray against a polytope is clipped by the faces instead, and so are the edges of two
 * polytopes tested against each other.
 */
#include "engine/physics/convex_piece.h"

#include <algorithm>

namespace kovar {
namespace {

constexpr float Tolerance = 1e-4f;
constexpr float Tiny = 1e-12f;
constexpr int MaxSweepIterations = 32;

struct PointPair {
    Vec3 OnFirst;
    Vec3 OnSecond;

    float DistanceSquared() const { return LengthSquared(OnFirst - OnSecond); }
};

PointPair NearestOfSegments(Vec3 firstFrom, Vec3 firstTo, Vec3 secondFrom, Vec3 secondTo) {
    const Vec3 first = firstTo - firstFrom;
    const Vec3 second = secondTo - secondFrom;
    const Vec3 between = firstFrom - secondFrom;
    // A sphere's segment has no length. The floor keeps the divisions finite, and the zero dot
    // products then give 0 for that side.
    const float firstSquared = std::max(LengthSquared(first), Tiny);
    const float secondSquared = std::max(LengthSquared(second), Tiny);
    const float both = glm::dot(first, second);
    const float alongFirst = glm::dot(first, between);
    const float alongSecond = glm::dot(second, between);

    // Parallel segments are equally near in many places; any start will do for them.
    const float skew = firstSquared * secondSquared - both * both;
    const bool isParallel = skew <= 1e-6f * firstSquared * secondSquared;
    const float guess = isParallel ? 0 : Clamp01((both * alongSecond - alongFirst * secondSquared) / skew);
    // Each parameter is the best answer to the other. Clamping s can spoil t, so t is worked out
    // once more from the final s.
    const float t = Clamp01((both * guess + alongSecond) / secondSquared);
    const float s = Clamp01((both * t - alongFirst) / firstSquared);
    const float refined = Clamp01((both * s + alongSecond) / secondSquared);
    return {firstFrom + first * s, secondFrom + second * refined};
}

/// The stretch of a line that lies in a polytope.
struct Passage {
    float Enter;
    float Exit;
    /// Null if it begins inside.
    const Polytope::Face* Entrance = nullptr;
};

// Enter, Exit and `length` count in multiples of `direction`: they are distances along a unit
// vector, and fractions of an edge that is passed with length 1.
std::optional<Passage> Clip(const Polytope& solid, Vec3 origin, Vec3 direction, float length) {
    Passage passage{0, length};
    for (const Polytope::Face& face : solid.Faces) {
        const float height = face.DistanceTo(origin);
        const float descent = -glm::dot(face.Normal, direction);
        if (height > 0) {
            if (descent <= 0) {
                return {};
            }
            // From height 3 with descent 0.5 the plane is reached at 6. The line is inside only
            // after the last such plane, so the largest value wins and names the face that is hit.
            if (const float t = height / descent; t >= passage.Enter) {
                passage.Enter = t;
                passage.Entrance = &face;
            }
        } else if (descent < 0) {
            passage.Exit = std::min(passage.Exit, height / descent);
        }
    }
    return passage.Enter <= passage.Exit ? std::optional(passage) : std::nullopt;
}

bool Contains(const Polytope& solid, Vec3 point) {
    return std::ranges::all_of(solid.Faces, [point](const auto& face) { return face.DistanceTo(point) <= Tolerance; });
}

// If two convex solids meet, an edge of at least one runs into the other, so Overlaps asks both
// ways round. An edge wholly inside counts too, because Clip accepts a start inside.
bool AnyEdgeEnters(const Polytope& edges, const Polytope& solid) {
    return std::ranges::any_of(edges.Edges, [&](const auto& edge) {
        const Vec3 from = edges.Vertices[edge[0]];
        return Clip(solid, from, edges.Vertices[edge[1]] - from, 1).has_value();
    });
}

PieceContact NearestOfRound(const RoundVolume& piece, const RoundVolume& volume) {
    const PointPair pair = NearestOfSegments(volume.From, volume.To, piece.From, piece.To);
    const float distance = std::sqrt(pair.DistanceSquared());
    // Axes that cross leave no direction between them, and their distance is no use as a divisor,
    // so a fixed normal stands in.
    const Vec3 normal = distance > Tolerance ? (pair.OnFirst - pair.OnSecond) / distance : Axis::Right;
    return {distance - piece.Radius - volume.Radius, pair.OnSecond + normal * piece.Radius, normal};
}

PointPair NearestOfEdges(const Polytope& solid, const RoundVolume& volume) {
    PointPair nearest;
    float nearestSquared = std::numeric_limits<float>::max();
    for (const auto [from, to] : solid.Edges) {
        const PointPair pair = NearestOfSegments(volume.From, volume.To, solid.Vertices[from], solid.Vertices[to]);
        if (const float squared = pair.DistanceSquared(); squared < nearestSquared) {
            nearestSquared = squared;
            nearest = pair;
        }
    }
    return nearest;
}

std::optional<PieceContact> NearestOfPolytope(const Polytope& solid, const RoundVolume& volume, float maxGap) {
    // The segment is at least as far away as it is in front of any face.
    const Polytope::Face* front = solid.Faces.data();
    float height = std::numeric_limits<float>::lowest();
    for (const Polytope::Face& face : solid.Faces) {
        if (const float h = std::min(face.DistanceTo(volume.From), face.DistanceTo(volume.To)); h > height) {
            height = h;
            front = &face;
        }
    }
    // With a radius of 0.5 and a segment 2 in front of some face, the gap is at least 1.5. For a
    // `maxGap` of 1 the edges need no look.
    if (height - volume.Radius > maxGap) {
        return {};
    }

    const Vec3 end = front->DistanceTo(volume.From) <= front->DistanceTo(volume.To) ? volume.From : volume.To;
    const PieceContact onFace{height - volume.Radius, end - front->Normal * height, front->Normal};
    // The face decides if the nearer end projects onto it, or if the segment passes through the
    // solid, where the foremost face is the one it is least deep behind. Otherwise the nearest
    // place is on an edge or a corner.
    if (height > 0 ? Contains(solid, onFace.Point) : Clip(solid, volume.From, volume.To - volume.From, 1).has_value()) {
        return onFace;
    }

    const PointPair pair = NearestOfEdges(solid, volume);
    const float distance = std::sqrt(pair.DistanceSquared());
    const Vec3 normal = distance > Tolerance ? (pair.OnFirst - pair.OnSecond) / distance : front->Normal;
    return PieceContact{distance - volume.Radius, pair.OnSecond, normal, true};
}

} // namespace

Bounds ConvexPiece::ComputeExtent() const {
    if (IsRound()) {
        return Round.GetBounds();
    }
    Bounds extent;
    for (const Vec3 vertex : Solid.Vertices) {
        extent.Include(vertex);
    }
    return extent;
}

std::optional<PieceContact> ConvexPiece::Nearest(const RoundVolume& volume, float maxGap) const {
    const std::optional<PieceContact> contact =
        IsRound() ? NearestOfRound(Round, volume) : NearestOfPolytope(Solid, volume, maxGap);
    return contact && contact->Distance <= maxGap ? contact : std::nullopt;
}

bool ConvexPiece::Overlaps(const ConvexPiece& other) const {
    if (other.IsRound()) {
        return Nearest(other.Round, 0).has_value();
    }
    if (IsRound()) {
        return other.Nearest(Round, 0).has_value();
    }
    return AnyEdgeEnters(Solid, other.Solid) || AnyEdgeEnters(other.Solid, Solid);
}

std::optional<PieceContact> ConvexPiece::Sweep(const RoundVolume& volume, Vec3 direction, float maxDistance) const {
    // The gap is a convex function of the distance travelled, so Newton's method never steps past the first touch.
    float travelled = 0;
    for (int i = 0; i < MaxSweepIterations; ++i) {
        // Travelling along a unit vector closes the gap by at most the distance travelled, so a
        // gap wider than the rest of the way ends the sweep.
        std::optional<PieceContact> contact = Nearest(volume.MovedBy(direction * travelled), maxDistance - travelled);
        if (!contact) {
            break;
        }
        const float approach = -glm::dot(contact->Normal, direction);
        // The negation makes a NaN end the sweep too. As the gap is convex, one that is not
        // shrinking now will not shrink later.
        if (!(approach > Tolerance)) {
            break;
        }
        if (contact->Distance <= Tolerance) {
            contact->Distance = travelled;
            return contact;
        }
        // A gap of 3 that closes at 0.6 per unit is followed for 5 units. On a flat face that is
        // the touch; at an edge or a round piece the normal turns, and the next turn of the loop
        // adds more.
        travelled += contact->Distance / approach;
        if (travelled > maxDistance) {
            break;
        }
    }
    return {};
}

std::optional<PieceContact> ConvexPiece::Cast(const Ray& ray, float radius, float maxDistance) const {
    if (radius > 0 || IsRound()) {
        const RoundVolume sphere{ray.Origin, ray.Origin, radius};
        // Sweep would report a sphere that starts in the piece and moves deeper as a hit at 0, so
        // such a start is ruled out first.
        return Nearest(sphere, 0) ? std::nullopt : Sweep(sphere, ray.Direction, maxDistance);
    }
    const std::optional<Passage> passage = Clip(Solid, ray.Origin, ray.Direction, maxDistance);
    if (!passage || !passage->Entrance) {
        return {};
    }
    return PieceContact{passage->Enter, ray.At(passage->Enter), passage->Entrance->Normal};
}

} // namespace kovar
