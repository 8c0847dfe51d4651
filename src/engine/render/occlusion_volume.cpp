/*
 * Gathers how much surface faces each way near every cell of a grid, and turns that into texels.
 * The constructor fixes the grid and the falloff; Add then brings triangles into cell units,
 * splits them to about a cell and lays their area along their normals. Deposits only add up in the
 * cells, so meshes may come in any number before Texels reads the sums.
 */
#include "engine/render/occlusion_volume.h"

#include "engine/render/mesh.h"

#include <algorithm>

namespace kovar {
namespace {

constexpr float MostCells = 1'000'000;
constexpr float FinestCell = 0.16f;
/// In metres from a face.
constexpr float Reach = 1.7f;
constexpr float MarginCells = 3;
/// A triangle is split until no edge is longer than this many cells.
constexpr float LongestEdge = 1.1f;

// Squares along three level axes 60 degrees apart, then the vertical. Opposite normals give the
// same shares: +x and -x both give 1, 0.25, 0.25, 0.
Vec4 SharesOf(Vec3 normal) {
    constexpr float sin60 = 0.8660254f;
    const Vec4 along(normal.x, 0.5f * normal.x + sin60 * normal.z, -0.5f * normal.x + sin60 * normal.z, normal.y);
    return along * along;
}

} // namespace

OcclusionVolume::OcclusionVolume(const Bounds& area) {
    const Vec3 size = area.Size() + Reach;
    constexpr float mostCellsAlong = 248;
    // The coarsest of three limits wins: a size of 40 x 5 x 40 asks for 0.16, 0.2 and about 0.161,
    // so cells are 0.2. The margin comes on top of the million.
    _cellSize = std::max({FinestCell, std::cbrt(size.x * size.y * size.z / MostCells),
                          std::max({size.x, size.y, size.z}) / mostCellsAlong});
    _counts = glm::ceil(size / _cellSize + 2 * MarginCells);
    _extent = Bounds::Around(area.Center(), Vec3(_counts) * _cellSize);
    _cells.resize(static_cast<size_t>(_counts.x) * _counts.y * _counts.z);
    // Step 0 lies half a cell behind the face and counts in full; later ones fade with the square
    // of the reach left.
    for (int step = 0; (step - 0.5f) * _cellSize < Reach; ++step) {
        const float left = 1 - std::max(step - 0.5f, 0.0f) * _cellSize / Reach;
        _falloff.push_back(left * left);
    }
}

void OcclusionVolume::Add(const MeshData& mesh) {
    const auto inCells = [&](std::uint32_t index) {
        // The half puts whole coordinates at cell centres, as Deposit expects.
        return (mesh.Vertices[index].Position - _extent.Min) / _cellSize - 0.5f;
    };
    for (const std::vector<std::uint32_t>& indices : mesh.Submeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec3 a = inCells(indices[i]);
            const Vec3 b = inCells(indices[i + 1]);
            const Vec3 c = inCells(indices[i + 2]);
            const Vec3 across = glm::cross(b - a, c - a);
            if (const float twiceArea = glm::length(across); twiceArea > 0 && std::isfinite(twiceArea)) {
                AddTriangle(a, b, c, twiceArea / 2, {across / twiceArea, SharesOf(across / twiceArea)});
            }
        }
    }
}

void OcclusionVolume::AddTriangle(Vec3 a, Vec3 b, Vec3 c, float area, const Face& face) {
    constexpr float negligibleArea = 0.01f;
    const Bounds around{glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
    // Tested again for each piece, so splitting stops early for parts outside the grid.
    if (area < negligibleArea || !around.Intersects({Vec3(0), Vec3(_counts)})) {
        return;
    }
    const float ab = LengthSquared(b - a);
    const float bc = LengthSquared(c - b);
    const float ca = LengthSquared(a - c);
    if (std::max({ab, bc, ca}) > LongestEdge * LongestEdge) {
        // Turns the longest edge into ab, the one that is halved. The swaps may reverse the
        // winding, which is harmless as the normal comes with the face.
        if (bc > ab && bc >= ca) {
            std::swap(a, c);
        } else if (ca > ab) {
            std::swap(b, c);
        }
        const Vec3 middle = (a + b) * 0.5f;
        AddTriangle(a, middle, c, area / 2, face);
        AddTriangle(middle, b, c, area / 2, face);
        return;
    }
    Vec3 point = (a + b + c) / 3.0f - face.Normal * 0.5f;
    for (const float strength : _falloff) {
        // Weighting by area keeps the total much the same however finely a triangle is split.
        Deposit(point, face.Shares * (area * strength));
        point += face.Normal;
    }
}

void OcclusionVolume::Deposit(Vec3 point, Vec4 amount) {
    const glm::ivec3 low = point;
    // Truncation would take -0.5 to 0, so low must be at least 1. Both checks also leave the
    // outermost layer of cells empty.
    if (std::min({low.x, low.y, low.z}) < 1 || glm::any(glm::greaterThanEqual(low + 2, _counts))) {
        return;
    }
    const Vec3 t = point - Vec3(low);
    for (int z = 0; z < 2; ++z) {
        for (int y = 0; y < 2; ++y) {
            const Vec4 share = amount * ((z ? t.z : 1 - t.z) * (y ? t.y : 1 - t.y));
            // Cells run along x first, then y, then z, so the next index is the neighbour in x.
            const size_t index = (static_cast<size_t>(low.z + z) * _counts.y + low.y + y) * _counts.x + low.x;
            _cells[index] += share * (1 - t.x);
            _cells[index + 1] += share * t.x;
        }
    }
}

std::vector<Color32> OcclusionVolume::Texels() const {
    std::vector<Color32> texels;
    texels.reserve(_cells.size());
    for (const Vec4 cell : _cells) {
        // The level shares are scaled together, or they would no longer cancel.
        const Vec3 level = Vec3(cell) / std::max({1.0f, cell.x, cell.y, cell.z});
        // Level shares of 2, 1, 1 become 1, 0.5, 0.5, while sums up to 1 stay as they are; the
        // vertical share is not scaled.
        texels.emplace_back(Color{level.x, level.y, level.z, cell.w});
    }
    return texels;
}

} // namespace kovar
