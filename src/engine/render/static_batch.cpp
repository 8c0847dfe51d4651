#include "engine/render/static_batch.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/roster.h"

#include <algorithm>
#include <map>

namespace kovar {
namespace {

PerEngine<std::uint64_t> mergedBatches;

/// A draw call costs the software rasteriser's main thread about as much as a hundred triangles, so cells of a kind
/// with fewer are drawn together, wherever they lie.
constexpr size_t FewTriangles = 100;

/// Sorts triangles into cells. Tints are folded into the vertices, so materials that differ in no more share a cell.
class CellSorter {
public:
    explicit CellSorter(float cellSize) : _cellSize(cellSize) {}

    void Add(const MeshRenderer& renderer) {
        MeshData world;
        world.Append(renderer.SharedMesh->Data(), renderer.Object().LocalToWorld());
        for (size_t submesh = 0; submesh < world.Submeshes.size(); ++submesh) {
            AddSubmesh(renderer, world, submesh);
        }
    }

    /// The cells, with the small ones of each kind gathered into one.
    std::vector<StaticCell> TakeCells() {
        std::vector<StaticCell> cells;
        std::map<size_t, size_t> gathered;
        for (const auto& [key, index] : _cellAt) {
            StaticCell& cell = Cells[index];
            const size_t kind = std::get<0>(key);
            if (cell.Shape.Data().TriangleCount() >= FewTriangles) {
                cells.push_back(std::move(cell));
            } else if (const auto [entry, isNew] = gathered.try_emplace(kind, cells.size()); isNew) {
                cells.push_back(std::move(cell));
            } else {
                cells[entry->second].Shape.Edit().Append(cell.Shape.Data());
            }
        }
        return cells;
    }

    std::vector<StaticCell> Cells;

private:
    struct Copied {
        size_t Cell = ~size_t{0};
        std::uint32_t Index = 0;
    };

    void AddSubmesh(const MeshRenderer& renderer, const MeshData& world, size_t submesh) {
        const Material& material = renderer.MaterialFor(submesh);
        const size_t kind = KindOf(renderer, material);
        const std::vector<std::uint32_t>& indices = world.Submeshes[submesh];
        _copied.assign(world.Vertices.size(), {});
        for (size_t first = 0; first < indices.size(); first += 3) {
            const auto corners = std::span(indices).subspan(first, 3);
            Vec3 center;
            for (const std::uint32_t corner : corners) {
                center += world.Vertices[corner].Position / 3.0f;
            }
            const size_t cell = CellAt(kind, center);
            MeshData& target = Cells[cell].Shape.Edit();
            for (const std::uint32_t corner : corners) {
                if (_copied[corner].Cell != cell) {
                    _copied[corner] = {cell, static_cast<std::uint32_t>(target.Vertices.size())};
                    target.Vertices.push_back(Folded(world.Vertices[corner], material));
                }
                target.Submesh(0).push_back(_copied[corner].Index);
            }
        }
    }

    static Vertex Folded(Vertex vertex, const Material& material) {
        vertex.Tint = vertex.Tint.ToColor() * material.Tint;
        vertex.Uv = vertex.Uv * material.UvScale + material.UvOffset;
        vertex.Gloss = Color32::ToByte(vertex.Gloss / 255.0f + material.Gloss);
        return vertex;
    }

    size_t KindOf(const MeshRenderer& renderer, Material look) {
        look.Tint = Colors::White;
        look.UvScale = Vec2(1);
        look.UvOffset = {};
        look.Gloss = 0;
        const bool casts = renderer.CastsShadows && look.Blend == BlendMode::Opaque && !look.IsDecal;
        const Layer layer = renderer.Object().GetLayer();
        const auto found = std::ranges::find_if(_kinds, [&](const StaticCell& kind) {
            return kind.Look == look && kind.OnLayer == layer && kind.DrawDistance == renderer.DrawDistance &&
                   kind.CastsShadows == casts;
        });
        if (found != _kinds.end()) {
            return found - _kinds.begin();
        }
        _kinds.push_back({Mesh(), std::move(look), layer, renderer.DrawDistance, casts});
        return _kinds.size() - 1;
    }

    size_t CellAt(size_t kind, Vec3 point) {
        // Far from the origin there is only skyline, which is cheaper in a few large cells.
        constexpr int reach = 4;
        const auto square = [this](float along) {
            return std::clamp(FloorToInt(along / _cellSize), -reach, reach - 1);
        };
        const auto [entry, isNew] = _cellAt.try_emplace({kind, square(point.x), square(point.z)}, Cells.size());
        if (isNew) {
            Cells.push_back(_kinds[kind]);
        }
        return entry->second;
    }

    float _cellSize;
    std::vector<StaticCell> _kinds;
    std::map<std::tuple<size_t, int, int>, size_t> _cellAt;
    std::vector<Copied> _copied;
};

} // namespace

std::span<const StaticCell> StaticBatch::Cells() {
    if (_identity == 0) {
        _identity = ++*mergedBatches;
        CellSorter sorter(CellSize);
        for (const Handle<MeshRenderer>& renderer : Object().GetComponentsInChildren<MeshRenderer>()) {
            if (renderer->IsEnabled() && renderer->SharedMesh && renderer->LightmapIndex < 0) {
                sorter.Add(*renderer);
                renderer->SetEnabled(false);
            }
        }
        _cells = sorter.TakeCells();
        // Made now with the rest, and not as a pause when a far cell first comes into view.
        for (const StaticCell& cell : _cells) {
            for (const DetailLevel& level : SceneryDetailLevels) {
                cell.Shape.Coarser(level.Cell).Data();
            }
        }
    }
    return _cells;
}

void StaticBatch::OnEnable() {
    Roster<StaticBatch>::Join(*this);
}

void StaticBatch::OnDisable() {
    Roster<StaticBatch>::Leave(*this);
}

} // namespace kovar
