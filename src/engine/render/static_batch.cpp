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

/// A piece is no wider or deeper than this part of a cell, unless it would hold fewer triangles than a box has: a
/// smaller one costs more to test than it saves.
constexpr float PieceShare = 0.5f;
constexpr size_t FewestInPiece = 12 * 3;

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
/// differ in no more share a cell. A piece is a run of the cell's triangles in the order they came, which is what they
/// are drawn in, so that coplanar faces cover one another as they always did; it ends where the next triangle would
/// make it too wide.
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
            const size_t cell = CellAt(kind, center);
            Bounds extent;
            for (const std::uint32_t corner : corners) {
                extent.Include(world.Vertices[corner].Position);
            }
            MeshData& target = _cells[cell].Shape.Edit();
            std::vector<std::uint32_t>& piece = PieceFor(cell, extent);
            for (const std::uint32_t corner : corners) {
                if (_copied[corner].Cell != cell) {
                    _copied[corner] = {cell, static_cast<std::uint32_t>(target.Vertices.size())};
                    target.Vertices.push_back(Folded(world.Vertices[corner], material));
                }
                piece.push_back(_copied[corner].Index);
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
        const auto [entry, isNew] = _cellAt.try_emplace({kind, square(point.x), square(point.z)}, _cells.size());
        if (isNew) {
            _cells.push_back(_kinds[kind]);
            _lastPiece.emplace_back();
        }
        return entry->second;
    }

    /// The cell's last piece if it stays narrow enough with a triangle around `extent`, or else a new one.
    std::vector<std::uint32_t>& PieceFor(size_t cell, const Bounds& extent) {
        MeshData& data = _cells[cell].Shape.Edit();
        Bounds grown = _lastPiece[cell];
        grown.Include(extent);
        const float widest = _cellSize * PieceShare;
        if (data.Submeshes.empty() ||
            (std::max(grown.Size().x, grown.Size().z) > widest && data.Submeshes.back().size() >= FewestInPiece)) {
            data.Submeshes.emplace_back();
            grown = extent;
        }
        _lastPiece[cell] = grown;
        return data.Submeshes.back();
    }

    float _cellSize;
    std::vector<StaticCell> _kinds;
    std::vector<StaticCell> _cells;
    std::map<std::tuple<size_t, int, int>, size_t> _cellAt;
    /// Around the last piece of each cell.
    std::vector<Bounds> _lastPiece;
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
