#pragma once

#include "engine/core/geometry.h"

#include <algorithm>
#include <array>

namespace kovar {

/// The space that a view-projection matrix shows.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection = {}) {
        const Mat4 rows = glm::transpose(viewProjection);
        _planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                   rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    }

    /// Never false for a box that shows; it may be true for one just outside a corner.
    bool MayShow(const Bounds& box) const { return !box.IsEmpty() && WithinEveryPlane(box, 1); }
    /// Never true for a box that is partly outside.
    bool Contains(const Bounds& box) const { return !box.IsEmpty() && WithinEveryPlane(box, -1); }

private:
    /// Whether, for every plane, the corner of the box farthest inside it (`reach` 1) or farthest out (-1) is inside.
    bool WithinEveryPlane(const Bounds& box, float reach) const {
        const Vec4 center(box.Center(), 1);
        const Vec3 half = box.Size() * 0.5f;
        return std::ranges::all_of(_planes, [&](const Vec4& plane) {
            return glm::dot(plane, center) + reach * glm::dot(glm::abs(Vec3(plane)), half) >= 0;
        });
    }

    std::array<Vec4, 6> _planes;
};

} // namespace kovar
