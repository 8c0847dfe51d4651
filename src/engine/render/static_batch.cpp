#include "engine/render/static_batch.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/roster.h"

#include <algorithm>
#include <map>

namespace kovar {
namespace {

PerEngine<std::uint64_t> mergedBatches;

/// Cells of a kind with fewer triangles than a draw call costs are drawn together, wherever they lie.
constexpr size_t FewTriangles = TrianglesLikeADrawCall;

/// How many pieces a cell has along each side.
constexpr int PiecesAcross = 4;

/// Adds the whole of `other` as one more submesh.
void AppendAsOnePiece(MeshData& data, const MeshData& other) {
    const auto base = static_cast<std::uint32_t>(data.Vertices.size());
    data.Vertices.insert(data.Vertices.end(), other.Vertices.begin(), other.Vertices.end());
    std::vector<std::uint32_t>& piece = data.Submeshes.emplace_back();
    for (const std::vector<std::uint32_t>& submesh : other.Submeshes) {
        for (const std::uint32_t index : submesh) {
            piece.push_back(base + index);
        }
    }
}

std::vector<Bounds> PiecesOf(const MeshData& data) {
    std::vector<Bounds> pieces;
    for (const std::vector<std::uint32_t>& submesh : data.Submeshes) {
        Bounds& piece = pieces.emplace_back();
        for (const std::uint32_t index : submesh) {
            piece.Include(data.Vertices[index].Position);
        }
        if (!piece.IsEmpty()) {
            piece = {piece.Min - SceneryDetailShift(), piece.Max + SceneryDetailShift()};
        }
    }
    return pieces;
}

/// Sorts triangles into cells, and those of a cell into pieces. Tints are folded into the vertices, so materials that
/// differ in no more share a cell.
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

    /// The cells, with the small ones of each kind gathered into one, where each is a piece.
    std::vector<StaticCell> TakeCells() {
        std::vector<StaticCell> cells;
        std::map<size_t, size_t> gathered;
        for (const auto& [key, index] : _cellAt) {
            StaticCell& cell = _cells[index];
            const size_t kind = std::get<0>(key);
            if (cell.Shape.Data().TriangleCount() >= FewTriangles) {
                cells.push_back(std::move(cell));
            } else if (const auto [entry, isNew] = gathered.try_emplace(kind, cells.size()); isNew) {
                cells.push_back(_kinds[kind]);
                AppendAsOnePiece(cells.back().Shape.Edit(), cell.Shape.Data());
            } else {
                AppendAsOnePiece(cells[entry->second].Shape.Edit(), cell.Shape.Data());
            }
        }
        for (StaticCell& cell : cells) {
            cell.Pieces = PiecesOf(cell.Shape.Data());
        }
        return cells;
    }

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
            const auto [cell, piece] = PlaceOf(kind, center);
            MeshData& target = _cells[cell].Shape.Edit();
            for (const std::uint32_t corner : corners) {
                if (_copied[corner].Cell != cell) {
                    _copied[corner] = {cell, static_cast<std::uint32_t>(target.Vertices.size())};
                    target.Vertices.push_back(Folded(world.Vertices[corner], material));
                }
                target.Submesh(_pieces[piece].second).push_back(_copied[corner].Index);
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

    /// The cell and the piece, numbered over all cells, that take a triangle of `kind` centred at `point`.
    std::pair<size_t, size_t> PlaceOf(size_t kind, Vec3 point) {
        // Far from the origin there is only skyline, which is cheaper in a few large cells.
        constexpr int reach = 4;
        const auto square = [](float along, float size, int within) {
            return std::clamp(FloorToInt(along / size), -within, within - 1);
        };
        const int x = square(point.x, _cellSize / PiecesAcross, reach * PiecesAcross);
        const int z = square(point.z, _cellSize / PiecesAcross, reach * PiecesAcross);
        const auto [cellEntry, isNewCell] = _cellAt.try_emplace(
            {kind, FloorToInt(static_cast<float>(x) / PiecesAcross), FloorToInt(static_cast<float>(z) / PiecesAcross)},
            _cells.size());
        if (isNewCell) {
            _cells.push_back(_kinds[kind]);
        }
        const size_t cell = cellEntry->second;
        const auto [pieceEntry, isNewPiece] = _pieceAt.try_emplace({cell, x, z}, _pieces.size());
        if (isNewPiece) {
            _pieces.emplace_back(cell, _cells[cell].Shape.Data().Submeshes.size());
            _cells[cell].Shape.Edit().Submesh(_pieces.back().second);
        }
        return {cell, pieceEntry->second};
    }

    float _cellSize;
    std::vector<StaticCell> _kinds;
    std::vector<StaticCell> _cells;
    std::map<std::tuple<size_t, int, int>, size_t> _cellAt;
    std::map<std::tuple<size_t, int, int>, size_t> _pieceAt;
    /// The cell of each piece and its submesh there.
    std::vector<std::pair<size_t, size_t>> _pieces;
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
        _occluders = kovar::JoinedOccluders(Occluders);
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
