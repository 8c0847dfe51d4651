#include "engine/render/occluder_depth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace kovar {
namespace {

/// The corners of each face, round its outside; bit 0 of a corner is +x, bit 1 +y, bit 2 +z. Face 2k looks along +k,
/// face 2k + 1 along -k.
constexpr std::array<std::array<int, 4>, 6> Faces{
    {{5, 1, 3, 7}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}}};

/// A face beyond the screen is cut at this many times its half-width, which keeps the numbers small.
constexpr float GuardBand = 4;
/// How far inside every edge of a polygon, in pixels, a pixel must lie: rounding never makes it cover more.
constexpr float EdgeMargin = 0.01f;
constexpr size_t MostCorners = 12;

/// The floor of `value` taken first into [low, high], without a call into the maths library.
int FloorWithin(float value, int low, int high) {
    value = std::clamp(value, static_cast<float>(low), static_cast<float>(high));
    const int whole = static_cast<int>(value);
    return static_cast<float>(whole) > value ? whole - 1 : whole;
}

/// Keeps the part of `polygon` where dot(plane, point) >= 0.
size_t Clip(std::span<const Vec4> polygon, Vec4 plane, std::array<Vec4, MostCorners>& kept) {
    size_t count = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec4 from = polygon[i];
        const Vec4 to = polygon[(i + 1) % polygon.size()];
        const float a = glm::dot(plane, from);
        const float b = glm::dot(plane, to);
        if (a >= 0) {
            kept[count++] = from;
        }
        if ((a >= 0) != (b >= 0)) {
            kept[count++] = from + (to - from) * (a / (a - b));
        }
    }
    return count;
}

/// How far apart two faces may be and still touch, and how much two sizes may differ and still be the same.
constexpr float Touching = 1e-3f;
constexpr float SameSize = 1e-2f;

/// `other` in the box frame of `box`: its centre, and its half size along each axis; none if their axes do not lie
/// along one another's.
std::optional<std::pair<Vec3, Vec3>> InFrameOf(const Occluder& box, const Occluder& other) {
    const glm::mat3 axes = glm::mat3_cast(box.Rotation);
    const glm::mat3 otherAxes = glm::mat3_cast(other.Rotation);
    Vec3 half(0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const float along = std::abs(glm::dot(axes[i], otherAxes[j]));
            if (along > 1e-4f && along < 1 - 1e-4f) {
                return std::nullopt;
            }
            half[i] += along > 0.5f ? other.Size[j] * 0.5f : 0;
        }
    }
    return std::pair(glm::transpose(axes) * (other.Center - box.Center), half);
}

/// The box from `low` to `high` in the frame of `box`.
Occluder Spanning(const Occluder& box, Vec3 low, Vec3 high, float bevel) {
    return {box.Center + glm::mat3_cast(box.Rotation) * ((low + high) * 0.5f), high - low, box.Rotation, bevel};
}

/// An axis along which the two touch or overlap, with their faces across it overlapping.
std::optional<int> TouchingAxis(Vec3 half, Vec3 offset, Vec3 otherHalf) {
    for (int axis = 0; axis < 3; ++axis) {
        const bool touches = std::abs(offset[axis]) <= half[axis] + otherHalf[axis] + Touching;
        bool across = true;
        for (int other = 0; other < 3; ++other) {
            if (other != axis) {
                const float overlap = std::min(half[other], offset[other] + otherHalf[other]) -
                                      std::max(-half[other], offset[other] - otherHalf[other]);
                across = across && overlap > Touching;
            }
        }
        if (touches && across) {
            return axis;
        }
    }
    return std::nullopt;
}

/// The box that lies within both and spans both along the axis where they meet: all of both if their faces there
/// are the same.
std::optional<Occluder> Bridge(const Occluder& box, const Occluder& other, bool wholeFacesOnly) {
    const auto frame = InFrameOf(box, other);
    if (!frame) {
        return std::nullopt;
    }
    const auto [offset, otherHalf] = *frame;
    const Vec3 half = box.Size * 0.5f;
    const std::optional<int> axis = TouchingAxis(half, offset, otherHalf);
    if (!axis) {
        return std::nullopt;
    }
    Vec3 low = glm::max(-half, offset - otherHalf);
    Vec3 high = glm::min(half, offset + otherHalf);
    for (int across = 0; across < 3; ++across) {
        if (across != *axis && wholeFacesOnly &&
            (std::abs(offset[across]) > SameSize || std::abs(half[across] - otherHalf[across]) > SameSize)) {
            return std::nullopt;
        }
    }
    low[*axis] = std::min(-half[*axis], offset[*axis] - otherHalf[*axis]);
    high[*axis] = std::max(half[*axis], offset[*axis] + otherHalf[*axis]);
    return Spanning(box, low, high, std::max(box.Bevel, other.Bevel));
}

/// The box in the frame of `box` around both, if the other's axes lie along its own.
std::optional<Occluder> Around(const Occluder& box, const Occluder& other) {
    const auto frame = InFrameOf(box, other);
    if (!frame) {
        return std::nullopt;
    }
    const auto [offset, otherHalf] = *frame;
    const Vec3 half = box.Size * 0.5f;
    return Spanning(box, glm::min(-half, offset - otherHalf), glm::max(half, offset + otherHalf), 0);
}

} // namespace

float JoinedOccluder::DistanceFrom(Vec3 point) const {
    const Vec3 local = glm::transpose(glm::mat3_cast(Around.Rotation)) * (point - Around.Center);
    const Vec3 half = Around.Size * 0.5f;
    return glm::distance(local, glm::clamp(local, -half, half));
}

std::vector<JoinedOccluder> JoinedOccluders(const std::vector<Occluder>& occluders) {
    std::vector<JoinedOccluder> joined;
    for (const Occluder& occluder : occluders) {
        joined.push_back({occluder, occluder});
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < joined.size(); ++i) {
            for (size_t j = i + 1; j < joined.size(); ++j) {
                const auto both = Bridge(joined[i].Shape, joined[j].Shape, true);
                const auto around = Around(joined[i].Around, joined[j].Around);
                if (both && around) {
                    joined[i] = {*both, *around};
                    joined.erase(joined.begin() + static_cast<std::ptrdiff_t>(j));
                    j = i;
                    changed = true;
                }
            }
        }
    }
    const size_t separate = joined.size();
    for (size_t i = 0; i < separate; ++i) {
        for (size_t j = i + 1; j < separate; ++j) {
            const auto seam = Bridge(joined[i].Shape, joined[j].Shape, false);
            const auto around = Around(joined[i].Around, joined[j].Around);
            if (seam && around) {
                joined.push_back({*seam, *around});
            }
        }
    }
    return joined;
}

void OccluderDepth::Begin(const Mat4& viewProjection, Vec4 eye) {
    _viewProjection = viewProjection;
    _eye = eye;
    _depth.assign(static_cast<size_t>(Width) * Height, 1);
    _covered = false;
    _tilesStale = true;
}

void OccluderDepth::Add(const Occluder& box, float inset) {
    const Vec3 half = glm::max(box.Size * 0.5f - inset - box.Bevel, Vec3(0));
    const glm::mat3 axes = glm::mat3_cast(box.Rotation);
    std::array<Vec4, 8> corners;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                         (corner & 4) ? half.z : -half.z);
        corners[corner] = _viewProjection * Vec4(box.Center + axes * local, 1);
    }
    for (size_t face = 0; face < Faces.size(); ++face) {
        const int axis = static_cast<int>(face / 2);
        const Vec3 out = axes[axis] * (face % 2 == 0 ? 1.0f : -1.0f);
        const Vec3 middle = box.Center + out * half[axis];
        if (glm::dot(out, Vec3(_eye)) - _eye.w * glm::dot(out, middle) <= 0) {
            continue;
        }
        FillFace({corners[Faces[face][0]], corners[Faces[face][1]], corners[Faces[face][2]], corners[Faces[face][3]]});
    }
}

void OccluderDepth::FillFace(const std::array<Vec4, 4>& corners) {
    // What the near and far planes cut off is not drawn, and so hides nothing; the guard band only trims.
    static constexpr std::array<Vec4, 6> planes{{{0, 0, 1, 1},
                                                 {0, 0, -1, 1},
                                                 {1, 0, 0, GuardBand},
                                                 {-1, 0, 0, GuardBand},
                                                 {0, 1, 0, GuardBand},
                                                 {0, -1, 0, GuardBand}}};
    std::array<Vec4, MostCorners> polygon;
    std::array<Vec4, MostCorners> clipped;
    std::ranges::copy(corners, polygon.begin());
    size_t count = corners.size();
    for (const Vec4& plane : planes) {
        if (std::ranges::all_of(std::span(polygon).first(count),
                                [&](const Vec4& corner) { return glm::dot(plane, corner) >= 0; })) {
            continue;
        }
        count = Clip(std::span(polygon).first(count), plane, clipped);
        if (count < 3) {
            return;
        }
        polygon = clipped;
    }
    std::array<Vec3, MostCorners> points;
    for (size_t i = 0; i < count; ++i) {
        const Vec4 at = polygon[i];
        points[i] = {(at.x / at.w + 1) * 0.5f * Width, (at.y / at.w + 1) * 0.5f * Height, at.z / at.w};
    }
    FillPolygon(std::span(points).first(count));
}

void OccluderDepth::FillPolygon(std::span<const Vec3> points) {
    // The depth over the face is a plane in these coordinates; the widest triangle of the fan gives it best.
    float area = 0;
    float widest = 0;
    Vec3 across;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec3 normal = glm::cross(points[i] - points[0], points[i + 1] - points[0]);
        area += normal.z;
        if (std::abs(normal.z) > std::abs(widest)) {
            widest = normal.z;
            across = normal;
        }
    }
    if (std::abs(area) < 1e-3f) {
        return;
    }
    const float slopeX = -across.x / across.z;
    const float slopeY = -across.y / across.z;
    const float depthAt0 = points[0].z - slopeX * points[0].x - slopeY * points[0].y;
    // The farthest depth over a pixel is at one of its corners.
    const float farCorner = std::max(slopeX, 0.0f) + std::max(slopeY, 0.0f);

    struct Edge {
        float X, Y, Constant, OverX;
    };
    std::array<Edge, MostCorners> edges;
    const float turn = area > 0 ? 1.0f : -1.0f;
    Vec2 low(points[0]);
    Vec2 high(points[0]);
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 from(points[i]);
        const Vec2 to(points[(i + 1) % points.size()]);
        low = glm::min(low, from);
        high = glm::max(high, from);
        // Positive inside, in pixels from the edge.
        Vec2 normal = Vec2(from.y - to.y, to.x - from.x) * turn;
        const float length = glm::length(normal);
        if (length == 0) {
            edges[i] = {0, 0, 0, 0};
            continue;
        }
        normal /= length;
        edges[i] = {normal.x, normal.y, -glm::dot(normal, from), normal.x != 0 ? 1 / normal.x : 0};
    }
    const int firstRow = std::max(0, FloorToInt(low.y));
    const int lastRow = std::min(Height - 1, CeilToInt(high.y) - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        // The columns whose whole pixel lies inside every edge.
        int left = 0;
        int right = Width - 1;
        for (size_t i = 0; i < points.size() && left <= right; ++i) {
            const Edge& edge = edges[i];
            const float rest = edge.Y * static_cast<float>(row) + std::min(edge.Y, 0.0f) + edge.Constant - EdgeMargin;
            if (edge.X > 0) {
                left = std::max(left, -FloorWithin(rest * edge.OverX, -Width - 1, 1));
            } else if (edge.X < 0) {
                right = std::min(right, FloorWithin((-rest - edge.X) * edge.OverX, -1, Width + 1));
            } else if (rest < 0) {
                right = -1;
            }
        }
        if (left > right) {
            continue;
        }
        float* const line = &_depth[static_cast<size_t>(row) * Width];
        const float rowDepth = depthAt0 + slopeY * static_cast<float>(row) + farCorner;
        for (int column = left; column <= right; ++column) {
            line[column] = std::min(line[column], rowDepth + slopeX * static_cast<float>(column));
        }
        _covered = true;
        _tilesStale = true;
    }
}

OccluderDepth::Sight OccluderDepth::Test(const Bounds& box) const {
    if (box.IsEmpty()) {
        return Sight::Hidden;
    }
    if (!_covered) {
        return Sight::Clear;
    }
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    float nearest = std::numeric_limits<float>::max();
    float farthest = std::numeric_limits<float>::lowest();
    const Vec3 size = box.Size();
    const Vec4 origin = _viewProjection * Vec4(box.Min, 1);
    const std::array<Vec4, 3> along{_viewProjection[0] * size.x, _viewProjection[1] * size.y,
                                    _viewProjection[2] * size.z};
    for (int corner = 0; corner < 8; ++corner) {
        Vec4 clip = origin;
        for (int axis = 0; axis < 3; ++axis) {
            clip += (corner >> axis & 1) != 0 ? along[axis] : Vec4(0);
        }
        if (clip.w <= 0 || clip.z < -clip.w) {
            return Sight::Partly;
        }
        const Vec3 point = Vec3(clip) * (1 / clip.w);
        low = glm::min(low, Vec2(point));
        high = glm::max(high, Vec2(point));
        nearest = std::min(nearest, point.z);
        farthest = std::max(farthest, point.z);
    }
    const auto pixel = [](float ndc, int count) {
        return FloorWithin((ndc + 1) * 0.5f * static_cast<float>(count), 0, count - 1);
    };
    const glm::ivec2 first(pixel(low.x, Width), pixel(low.y, Height));
    const glm::ivec2 last(pixel(high.x, Width), pixel(high.y, Height));
    if (_tilesStale) {
        return AnyNoNearer(first, last, nearest) ? Sight::Partly : Sight::Hidden;
    }
    bool shows = false;
    bool clear = true;
    for (int tileRow = first.y / Tile; tileRow <= last.y / Tile; ++tileRow) {
        for (int tileColumn = first.x / Tile; tileColumn <= last.x / Tile; ++tileColumn) {
            const size_t tile = static_cast<size_t>(tileRow) * TileColumns + tileColumn;
            clear = clear && _nearestInTile[tile] >= farthest;
            if (shows || _farthestInTile[tile] < nearest) {
                continue;
            }
            // Something in the tile is no nearer than the box: so is something in the box, if it holds the tile.
            const glm::ivec2 corner = glm::ivec2(tileColumn, tileRow) * Tile;
            const glm::ivec2 from = glm::max(first, corner);
            const glm::ivec2 to = glm::min(last, corner + Tile - 1);
            shows = _nearestInTile[tile] >= nearest || (from == corner && to == corner + Tile - 1) ||
                    AnyNoNearer(from, to, nearest);
        }
        if (shows && !clear) {
            return Sight::Partly;
        }
    }
    return clear ? Sight::Clear : shows ? Sight::Partly : Sight::Hidden;
}

bool OccluderDepth::AnyNoNearer(glm::ivec2 first, glm::ivec2 last, float depth) const {
    for (int row = first.y; row <= last.y; ++row) {
        const float* const line = &_depth[static_cast<size_t>(row) * Width];
        for (int column = first.x; column <= last.x; ++column) {
            if (line[column] >= depth) {
                return true;
            }
        }
    }
    return false;
}

void OccluderDepth::Settle() {
    _farthestInTile.assign(static_cast<size_t>(TileColumns) * TileRows, std::numeric_limits<float>::lowest());
    _nearestInTile.assign(static_cast<size_t>(TileColumns) * TileRows, std::numeric_limits<float>::max());
    for (int row = 0; row < Height; ++row) {
        const float* const line = &_depth[static_cast<size_t>(row) * Width];
        float* const farthest = &_farthestInTile[static_cast<size_t>(row / Tile) * TileColumns];
        float* const nearest = &_nearestInTile[static_cast<size_t>(row / Tile) * TileColumns];
        for (int tile = 0; tile < TileColumns; ++tile) {
            const float* const pixels = line + static_cast<ptrdiff_t>(tile) * Tile;
            const int count = std::min(Tile, Width - tile * Tile);
            float far = farthest[tile];
            float near = nearest[tile];
            for (int i = 0; i < count; ++i) {
                far = std::max(far, pixels[i]);
                near = std::min(near, pixels[i]);
            }
            farthest[tile] = far;
            nearest[tile] = near;
        }
    }
    _tilesStale = false;
}

} // namespace kovar
