#pragma once

#include "engine/core/color32.h"
#include "engine/core/geometry.h"

#include <vector>

namespace kovar {

struct MeshData;

/// Where scenery darkens other scenery, as a coarse grid.
///
/// Every face darkens the air in front of it. A cell records how much comes from faces that look along each of four
/// axes: three level ones, 60 degrees apart, and the upright. From those, whoever reads it can leave out exactly the
/// faces parallel to his own, so a wall never darkens itself, however it lies in the grid.
class OcclusionVolume {
public:
    explicit OcclusionVolume(const Bounds& area);

    /// `mesh` is in world space.
    void Add(const MeshData& mesh);

    /// X runs fastest, then Y. The outermost cells are empty.
    std::vector<Color32> Texels() const;
    glm::ivec3 Counts() const { return _counts; }
    const Bounds& Extent() const { return _extent; }
    float CellSize() const { return _cellSize; }

private:
    struct Face {
        Vec3 Normal;
        Vec4 Shares;
    };

    /// The corners and the area are in cells.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, float area, const Face& face);
    void Deposit(Vec3 point, Vec4 amount);

    float _cellSize;
    glm::ivec3 _counts;
    Bounds _extent;
    /// The strength of a face at each step of one cell, starting half a cell behind it.
    std::vector<float> _falloff;
    std::vector<Vec4> _cells;
};

} // namespace kovar
