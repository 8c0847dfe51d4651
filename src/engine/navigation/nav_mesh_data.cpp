/*
 * Answers questions about one baked Detour tile: nearest points, paths, heights, and the polygons
 * with their links. Positions first go through Locate or Nearest, which turn them into a polygon
 * and a point on it, or nothing. Path searches write to the node pool inside _query although the
 * methods are const, so they must not overlap on several threads.
 */
#include "engine/navigation/nav_mesh_data.h"

#include <glm/gtc/type_ptr.hpp>

#include <span>
#include <stdexcept>

namespace kovar {
namespace {

constexpr int MaxSearchNodes = 8192;
constexpr int MaxPathPolygons = 1024;
constexpr int MaxCorners = 256;
constexpr float StartReach = 2;
constexpr float GoalReach = 16;

} // namespace

NavMeshData::NavMeshData(unsigned char* tile, int size) {
    // The query refers to the mesh, so the mesh comes first. The flag makes the mesh free the tile
    // when it is destroyed.
    if (dtStatusFailed(_mesh.init(tile, size, DT_TILE_FREE_DATA)) ||
        dtStatusFailed(_query.init(&_mesh, MaxSearchNodes))) {
        throw std::runtime_error("Can't load the navigation mesh");
    }
}

std::optional<Vec3> NavMeshData::Sample(Vec3 position, float maxDistance) const {
    const std::optional<Place> place = Nearest(position, maxDistance);
    return place ? std::optional(place->Position) : std::nullopt;
}

NavPath NavMeshData::FindPath(Vec3 from, Vec3 to) const {
    NavPath path;
    FindPath(from, to, path);
    return path;
}

void NavMeshData::FindPath(Vec3 from, Vec3 to, NavPath& into) const {
    into.Status = NavPathStatus::Invalid;
    into.Corners.clear();
    const std::optional<Place> start = Nearest(from, StartReach);
    std::optional<Place> goal = Nearest(to, GoalReach);
    if (!start || !goal) {
        return;
    }
    std::array<dtPolyRef, MaxPathPolygons> corridor{};
    // Stays 0 if the search fails, and the path is then left Invalid and empty.
    int polygons = 0;
    _query.findPath(start->Polygon, goal->Polygon, &start->Position.x, &goal->Position.x, &_filter, corridor.data(),
                    &polygons, MaxPathPolygons);
    if (polygons == 0) {
        return;
    }
    // If the goal can't be reached, or the corridor is full, Detour returns a corridor that ends
    // elsewhere. The goal then moves to the point of the last polygon closest to what was asked
    // for, so that the straight path ends inside the corridor.
    const bool isComplete = corridor[polygons - 1] == goal->Polygon;
    if (!isComplete) {
        _query.closestPointOnPoly(corridor[polygons - 1], &to.x, &goal->Position.x, nullptr);
    }

    std::array<Vec3, MaxCorners> corners;
    int count = 0;
    _query.findStraightPath(&start->Position.x, &goal->Position.x, corridor.data(), polygons, &corners[0].x, nullptr,
                            nullptr, &count, MaxCorners);
    // A full array may mean that corners were cut off, so 256 corners count as Partial even if
    // they just fit.
    into.Status = isComplete && count < MaxCorners ? NavPathStatus::Complete : NavPathStatus::Partial;
    into.Corners.assign(corners.begin(), corners.begin() + count);
}

std::optional<float> NavMeshData::HeightAt(Vec3 position) const {
    // Searches 0.1 m to each side and 1 m up and down: narrow, so that the height comes from right
    // by the point, and tall, because a straight line between corners can leave the ground.
    const std::optional<Place> place = Locate(position, {0.1f, 1, 0.1f});
    return place ? std::optional(place->Position.y) : std::nullopt;
}

std::vector<std::array<Vec3, 3>> NavMeshData::Triangles() const {
    std::vector<std::array<Vec3, 3>> triangles;
    const dtMeshTile& tile = *_mesh.getTile(0);
    for (const dtPoly& polygon : std::span(tile.polys, tile.header->polyCount)) {
        const auto corner = [&](int i) { return glm::make_vec3(tile.verts + std::ptrdiff_t{3} * polygon.verts[i]); };
        // Splits the convex polygon into a fan around its first corner: five corners give (0, 1,
        // 2), (0, 2, 3) and (0, 3, 4).
        for (int i = 2; i < polygon.vertCount; ++i) {
            triangles.push_back({corner(0), corner(i - 1), corner(i)});
        }
    }
    return triangles;
}

std::vector<std::array<Vec3, 3>> NavMeshData::ReachableTriangles(Vec3 from) const {
    std::vector<std::array<Vec3, 3>> triangles;
    const std::optional<Place> start = Nearest(from, StartReach);
    if (!start) {
        return triangles;
    }
    const dtMeshTile& tile = *_mesh.getTile(0);
    // Marks polygons when they are queued, not when they are visited, so that one with several
    // neighbours enters the list only once.
    std::vector<bool> seen(static_cast<std::size_t>(tile.header->polyCount));
    std::vector<unsigned> pending{_mesh.decodePolyIdPoly(start->Polygon)};
    seen[pending.back()] = true;
    while (!pending.empty()) {
        const dtPoly& polygon = tile.polys[pending.back()];
        pending.pop_back();
        const auto corner = [&](int i) { return glm::make_vec3(tile.verts + std::ptrdiff_t{3} * polygon.verts[i]); };
        for (int i = 2; i < polygon.vertCount; ++i) {
            triangles.push_back({corner(0), corner(i - 1), corner(i)});
        }
        for (unsigned link = polygon.firstLink; link != DT_NULL_LINK; link = tile.links[link].next) {
            // A reference also holds tile and salt bits; only the polygon's index is wanted here.
            const unsigned next = _mesh.decodePolyIdPoly(tile.links[link].ref);
            if (next < seen.size() && !seen[next]) {
                seen[next] = true;
                pending.push_back(next);
            }
        }
    }
    return triangles;
}

std::vector<NavPolygon> NavMeshData::Polygons() const {
    const dtMeshTile& tile = *_mesh.getTile(0);
    // The elements are value-initialised, so each Center starts at zero, as the sum below needs.
    std::vector<NavPolygon> polygons(static_cast<std::size_t>(tile.header->polyCount));
    for (std::size_t index = 0; index < polygons.size(); ++index) {
        const dtPoly& polygon = tile.polys[index];
        NavPolygon& out = polygons[index];
        const auto corner = [&](int i) { return glm::make_vec3(tile.verts + std::ptrdiff_t{3} * polygon.verts[i]); };
        for (int i = 0; i < polygon.vertCount; ++i) {
            out.Center += corner(i) / static_cast<float>(polygon.vertCount);
        }
        for (int i = 2; i < polygon.vertCount; ++i) {
            const Vec3 a = corner(i - 1) - corner(0);
            const Vec3 b = corner(i) - corner(0);
            // Half the cross product in x and z, which leaves height out: sides of (2, 0, 0) and
            // (0, 0, 3) give 3, and a slope counts by its footprint.
            out.Area += std::abs(a.x * b.z - a.z * b.x) / 2;
        }
        for (unsigned link = polygon.firstLink; link != DT_NULL_LINK; link = tile.links[link].next) {
            const unsigned next = _mesh.decodePolyIdPoly(tile.links[link].ref);
            if (next < polygons.size()) {
                out.Neighbours.push_back(static_cast<int>(next));
            }
        }
    }
    return polygons;
}

std::optional<int> NavMeshData::PolygonAt(Vec3 position) const {
    const std::optional<Place> place = Nearest(position, StartReach);
    // The same index as in the list from Polygons, since both follow the tile's order.
    return place ? std::optional(static_cast<int>(_mesh.decodePolyIdPoly(place->Polygon))) : std::nullopt;
}

std::optional<NavMeshData::Place> NavMeshData::Locate(Vec3 position, Vec3 reach) const {
    // Detour turns coordinates into integers unchecked.
    constexpr float Farthest = 1e6f;
    Place place;
    // NaN and infinity fail this comparison too, so they leave the polygon at 0 and count as not
    // found.
    if (glm::length(position) < Farthest) {
        _query.findNearestPoly(&position.x, &reach.x, &_filter, &place.Polygon, &place.Position.x);
    }
    return place.Polygon != 0 ? std::optional(place) : std::nullopt;
}

std::optional<NavMeshData::Place> NavMeshData::Nearest(Vec3 position, float maxDistance) const {
    // Most points are on the mesh, and a small search is much quicker.
    constexpr float CloseBy = 0.5f;
    constexpr float Widest = 1e4f;
    // A distance of 16 searches 0.5 m first and then 16 m. The second limit also keeps an infinite
    // distance from reaching Detour.
    for (const float reach : {std::min(maxDistance, CloseBy), std::min(maxDistance, Widest)}) {
        const std::optional<Place> place = Locate(position, Vec3(reach));
        // Detour searches a box, whose corners lie about 1.7 times as far away as its sides, so
        // the true distance is checked as well.
        if (place && glm::distance(place->Position, position) <= reach) {
            return place;
        }
    }
    return {};
}

} // namespace kovar
