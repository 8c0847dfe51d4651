#pragma once

#include "engine/render/mesh_builder.h"
#include "engine/render/surfaces.h"
#include "match/bots/map_description.h"

namespace kovar {

/// What of a map collides: boxes, and convex hulls for the rest. World space.
struct MapSolids {
    struct Box {
        Vec3 Center;
        Vec3 Size;
        float Yaw = 0;
        /// How far in the picture cuts its edges.
        float Bevel = 0;
    };

    std::vector<Box> Boxes;
    std::vector<std::vector<Vec3>> Hulls;
    /// Boxes that the picture draws closed and opaque, whether they collide or not, and that are big enough to hide
    /// much of what is behind them.
    std::vector<Box> Hiding;

    void AddBox(Vec3 center, Vec3 size, float yaw = 0) { Boxes.push_back({center, size, yaw}); }
    void AddHiding(Vec3 center, Vec3 size, float yaw = 0, float bevel = 0) {
        if (size.y >= 1 && std::max(size.x, size.z) >= 2) {
            Hiding.push_back({center, size, yaw, bevel});
        }
    }
};

/// A MeshBuilder that knows the map's materials: one submesh a generated surface, the tint in the vertices.
class MapPainter {
public:
    MapPainter(MeshBuilder& mesh, const MapDescription& map) : Mesh(mesh), _map(map) {}

    MeshBuilder& Mesh;

    /// Sets the brush to a material of the map's, or to a surface and tint of a prop's own.
    MeshBuilder& Use(const std::string& material);
    MeshBuilder& Use(Surface surface, Color tint, float gloss = 0);
    /// Its own colour unless `tint` (a "#RRGGBB") is given.
    MeshBuilder& Use(Surface surface, Color own, const std::string& tint);
    Color TintOf(const std::string& material) const;

private:
    const MapDescription& _map;
};

// Each of these either draws (into a painter) or lists what collides (into solids); pass null for what is not wanted.

void AddScenery(const MapDescription& map, MapPainter* painter, MapSolids* solids);
void AddProp(const MapProp& prop, MapPainter* painter, MapSolids* solids);
void AddLetter(const MapLetter& letter, MapPainter& painter);
void AddSkyline(const MapDescription& map, MapPainter& painter);

} // namespace kovar
