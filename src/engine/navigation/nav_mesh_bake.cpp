/*
 * Bakes scenery colliders into a Detour tile. Each convex piece is cut into vertical spans on a
 * grid, and Recast turns the walkable tops into regions, outlines and polygons, which Package
 * hands to Detour. The steps of Baker share its members and must run in order: FindWalkableCells
 * fills _cells, BuildPolygons reads them and fills _polygons and _heights, and Package reads those
 * two. A failed step throws, while scenery without walkable ground gives null.
 */
#include "engine/navigation/nav_mesh_data.h"
#include "engine/physics/collision_world.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <stdexcept>

namespace kovar {
namespace {

constexpr float CellHeight = 0.05f;
// At the default cell of 0.2 m a column covers 0.04 square metres, so this allows 640,000 of them,
// such as 800 m by 800 m.
constexpr std::int64_t MaxColumns = 16'000'000;
/// Islands smaller than this, in square metres, are dropped: the tops of crates and posts.
constexpr float SmallestIsland = 6;
constexpr float SmallestRegion = 16;
constexpr float LongestEdge = 8;
/// How far an outline may stray from the cells, in cells.
constexpr float OutlineError = 1.1f;
constexpr float HeightSampleSpacing = 2;
constexpr float HeightError = 0.15f;

// Pairs a Recast object with its own free function, so that it is also released when Check throws
// halfway through a bake.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Check(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("Can't bake the navigation mesh");
    }
}

std::vector<const ConvexPiece*> FindScenery(LayerMask layers) {
    std::vector<const ConvexPiece*> pieces;
    CollisionWorld::Current().Collect(Bounds::Around({}, Vec3(std::numeric_limits<float>::max())), pieces);
    std::erase_if(pieces, [layers](const ConvexPiece* piece) {
        return piece->Owner->Kind != ColliderProxy::Role::Scenery || !layers.Contains(piece->Owner->GetLayer());
    });
    return pieces;
}

/// What a solid fills of one column of cells.
struct Span {
    float Bottom;
    float Top;
    /// Of the normal at the top.
    float Flatness = 1;
};

/// Errs on the solid side, so that the thinnest wall leaves a mark.
std::optional<Span> SpanOf(const ConvexPiece& piece, Vec2 center, float cellSize) {
    constexpr float Upright = 1e-4f;
    constexpr float Reach = 0.499f;
    Span span{piece.Extent.Min.y, std::numeric_limits<float>::max()};
    // A point is inside if normal · point <= offset for every face. With x and z fixed at the
    // column's centre, each face leaves a limit on y: one that looks down raises the bottom, one
    // that looks up lowers the top, and an upright one keeps or rejects the whole column.
    for (const auto& [normal, offset] : piece.Solid.Faces) {
        // Moves the face outwards by almost half a cell, so that a column counts when the solid
        // reaches into it without covering its centre. With cells of 0.2 m, a wall that ends at x
        // = 1 gets a slack of 0.0998 and still marks a column centred at 1.09, but not one at 1.1.
        const float slack = (std::abs(normal.x) + std::abs(normal.z)) * cellSize * Reach;
        const float room = offset + slack - normal.x * center.x - normal.z * center.y;
        if (std::abs(normal.y) < Upright) {
            if (room < 0) {
                return {};
            }
        } else if (normal.y < 0) {
            span.Bottom = std::max(span.Bottom, room / normal.y);
        } else if (room / normal.y < span.Top) {
            span.Top = room / normal.y;
            // The lowest of the upward faces forms the top, so its normal decides the slope.
            span.Flatness = normal.y;
        }
    }
    // The slack also lifts sloping faces, which could otherwise carry the top above the piece
    // itself.
    span.Top = std::min(span.Top, piece.Extent.Max.y);
    return span.Bottom <= span.Top + Upright ? std::optional(span) : std::nullopt;
}

class Baker {
public:
    // The height is rounded up, so that the agent never gets less headroom than it asks for: 1.92
    // m makes 38.4 cells, hence 39. The climb goes to the nearest cell, 6 for 0.3 m.
    explicit Baker(const NavMeshSettings& settings)
        : _settings(settings), _height(CeilToInt(settings.AgentHeight / CellHeight)),
          _climb(RoundToInt(settings.MaxClimb / CellHeight)) {}

    std::shared_ptr<const NavMeshData> Run(std::span<const ConvexPiece* const> pieces) {
        FindWalkableCells(pieces);
        BuildPolygons();
        return _polygons->npolys > 0 ? Package() : nullptr;
    }

private:
    // Recast wants areas as counts of cells: at 0.2 m, 6 square metres are 150 cells and 16 are
    // 400.
    int CellsIn(float area) const { return RoundToInt(area / (_settings.CellSize * _settings.CellSize)); }

    void FindWalkableCells(std::span<const ConvexPiece* const> pieces) {
        Bounds bounds;
        for (const ConvexPiece* piece : pieces) {
            bounds.Include(piece->Extent);
        }
        const int width = CeilToInt(bounds.Size().x / _settings.CellSize);
        const int depth = CeilToInt(bounds.Size().z / _settings.CellSize);
        // The product is taken in 64 bits, since two large ints could overflow before the
        // comparison. Recast also limits how many cells high a span may reach.
        Check(std::int64_t{width} * depth <= MaxColumns && bounds.Size().y / CellHeight < RC_SPAN_MAX_HEIGHT - 1);

        const Owned<rcHeightfield> field(rcAllocHeightfield(), rcFreeHeightField);
        Check(rcCreateHeightfield(&_context, *field, width, depth, &bounds.Min.x, &bounds.Max.x, _settings.CellSize,
                                  CellHeight));
        for (const ConvexPiece* piece : pieces) {
            Rasterize(*piece, *field);
        }
        // Makes a steep or blocked top walkable if it lies within the climb above a walkable one,
        // so that kerbs do not cut the floor. It comes before the headroom filter, which can then
        // still reject those tops.
        rcFilterLowHangingWalkableObstacles(&_context, _climb, *field);
        rcFilterWalkableLowHeightSpans(&_context, _height, *field);
        Check(rcBuildCompactHeightfield(&_context, _height, _climb, *field, *_cells));
        // Takes the agent's radius off the edges, 3 cells for 0.6 m at 0.2 m. Paths can then treat
        // the agent as a point.
        Check(rcErodeWalkableArea(&_context, RoundToInt(_settings.AgentRadius / _settings.CellSize), *_cells));
    }

    /// As a solid. Recast's own triangles would leave a walkable room inside every large box.
    void Rasterize(const ConvexPiece& piece, rcHeightfield& field) {
        constexpr float Rounding = 0.01f;
        const Vec3 origin(field.bmin[0], field.bmin[1], field.bmin[2]);
        // Drawing both ends in by a hundredth of a cell keeps a box that ends on a cell border out
        // of the next column, even if the division comes out a little high.
        const Vec3 low = (piece.Extent.Min - origin) / field.cs + Rounding;
        const Vec3 high = (piece.Extent.Max - origin) / field.cs - Rounding;
        // The cosine of the steepest slope: 46 degrees give about 0.695, so a slope of 45 with
        // 0.707 passes and one of 50 with 0.643 does not.
        const float minFlatness = std::cos(_settings.MaxSlope * DegToRad);
        for (int z = FloorToInt(low.z); z < std::min(CeilToInt(high.z), field.height); ++z) {
            for (int x = FloorToInt(low.x); x < std::min(CeilToInt(high.x), field.width); ++x) {
                const Vec2 center = Vec2(origin.x, origin.z) + (Vec2(x, z) + 0.5f) * field.cs;
                if (const std::optional<Span> span = SpanOf(piece, center, field.cs)) {
                    const int bottom = static_cast<int>((span->Bottom - origin.y) / CellHeight);
                    // Rounds up, but forgives a hundredth of a cell: a top at 0.22 m is 4.4 cells
                    // and becomes 5, while one at 0.2 m stays at 4.
                    const int top = static_cast<int>(std::ceil((span->Top - origin.y) / CellHeight - Rounding));
                    const unsigned char area = span->Flatness >= minFlatness ? RC_WALKABLE_AREA : RC_NULL_AREA;
                    // A span is at least one cell thick, so that flat pieces count. The last
                    // argument lets the walkable mark win where overlapping spans have tops within
                    // one cell of each other.
                    Check(rcAddSpan(&_context, field, x, z, bottom, std::max(top, bottom + 1), area, 1));
                }
            }
        }
    }

    void BuildPolygons() {
        Check(rcBuildDistanceField(&_context, *_cells));
        // The border is 0 because the whole mesh is a single tile. Regions below the second size
        // are merged into neighbours where possible.
        Check(rcBuildRegions(&_context, *_cells, 0, CellsIn(SmallestIsland), CellsIn(SmallestRegion)));
        const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
        Check(
            rcBuildContours(&_context, *_cells, OutlineError, RoundToInt(LongestEdge / _settings.CellSize), *outlines));
        // Without outlines the polygon count stays 0, and Run returns null.
        if (outlines->nconts > 0) {
            Check(rcBuildPolyMesh(&_context, *outlines, DT_VERTS_PER_POLYGON, *_polygons));
            Check(rcBuildPolyMeshDetail(&_context, *_polygons, *_cells, HeightSampleSpacing, HeightError, *_heights));
        }
    }

    std::shared_ptr<const NavMeshData> Package() const {
        // Detour's filter passes only polygons that have some flag.
        std::fill_n(_polygons->flags, _polygons->npolys, 1);

        dtNavMeshCreateParams tile{};
        tile.verts = _polygons->verts;
        tile.vertCount = _polygons->nverts;
        tile.polys = _polygons->polys;
        tile.polyFlags = _polygons->flags;
        tile.polyAreas = _polygons->areas;
        tile.polyCount = _polygons->npolys;
        tile.nvp = _polygons->nvp;
        tile.detailMeshes = _heights->meshes;
        tile.detailVerts = _heights->verts;
        tile.detailVertsCount = _heights->nverts;
        tile.detailTris = _heights->tris;
        tile.detailTriCount = _heights->ntris;
        std::ranges::copy(_polygons->bmin, tile.bmin);
        std::ranges::copy(_polygons->bmax, tile.bmax);
        tile.walkableHeight = _settings.AgentHeight;
        tile.walkableRadius = _settings.AgentRadius;
        tile.walkableClimb = _settings.MaxClimb;
        tile.cs = _settings.CellSize;
        tile.ch = CellHeight;
        tile.buildBvTree = true;

        unsigned char* data = nullptr;
        int size = 0;
        Check(dtCreateNavMeshData(&tile, &data, &size));
        // Detour allocated the buffer, and the new object takes it over.
        return std::make_shared<NavMeshData>(data, size);
    }

    NavMeshSettings _settings;
    // In cells.
    int _height;
    int _climb;
    rcContext _context{false};
    Owned<rcCompactHeightfield> _cells{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
    Owned<rcPolyMesh> _polygons{rcAllocPolyMesh(), rcFreePolyMesh};
    Owned<rcPolyMeshDetail> _heights{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

} // namespace

std::shared_ptr<const NavMeshData> NavMeshData::Bake(const NavMeshSettings& settings) {
    const std::vector<const ConvexPiece*> pieces = FindScenery(settings.Layers);
    return pieces.empty() ? nullptr : Baker(settings).Run(pieces);
}

} // namespace kovar
