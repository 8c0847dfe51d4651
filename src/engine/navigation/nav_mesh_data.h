#pragma once

#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace kovar {

/// One polygon of a baked mesh, and those that one can step to from it.
struct NavPolygon {
    Vec3 Center;
    /// Square metres, seen from above.
    float Area = 0;
    std::vector<int> Neighbours;
};

/// A baked mesh, as one tile of Detour's.
class NavMeshData {
public:
    /// From the current engine's scenery. Null if there is nothing to walk on; throws if the scenery is too vast.
    static std::shared_ptr<const NavMeshData> Bake(const NavMeshSettings& settings);

    /// Takes over the tile, which Detour has allocated.
    NavMeshData(unsigned char* tile, int size);

    std::optional<Vec3> Sample(Vec3 position, float maxDistance) const;
    NavPath FindPath(Vec3 from, Vec3 to) const;
    /// The same into `into`, whose memory is kept.
    void FindPath(Vec3 from, Vec3 to, NavPath& into) const;
    /// The height of the mesh at a point that lies on it, give or take a little.
    std::optional<float> HeightAt(Vec3 position) const;
    std::vector<std::array<Vec3, 3>> Triangles() const;
    /// Those of the polygons that one can walk to from the mesh near `from`; none if it is off the mesh.
    std::vector<std::array<Vec3, 3>> ReachableTriangles(Vec3 from) const;
    /// All of them, for studies of the mesh's shape; a neighbour is an index into the list.
    std::vector<NavPolygon> Polygons() const;
    /// The index of the polygon under the mesh near `position`, if there is one within 2 m.
    std::optional<int> PolygonAt(Vec3 position) const;

private:
    struct Place {
        dtPolyRef Polygon = 0;
        Vec3 Position;
    };

    std::optional<Place> Locate(Vec3 position, Vec3 reach) const;
    std::optional<Place> Nearest(Vec3 position, float maxDistance) const;

    dtNavMesh _mesh;
    dtNavMeshQuery _query;
    dtQueryFilter _filter;
};

} // namespace kovar
