#pragma once

#include "engine/core/geometry.h"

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
    bool MayShow(const Bounds& box) const {
        if (box.IsEmpty()) {
            return false;
        }
        const Vec4 center(box.Center(), 1);
        const Vec3 reach = box.Size() * 0.5f;
        for (const Vec4& plane : _planes) {
            if (glm::dot(plane, center) + glm::dot(glm::abs(Vec3(plane)), reach) < 0) {
                return false;
            }
        }
        return true;
    }

    /// Never true for a box that is partly outside.
    bool Contains(const Bounds& box) const {
        if (box.IsEmpty()) {
            return false;
        }
        const Vec4 center(box.Center(), 1);
        const Vec3 reach = box.Size() * 0.5f;
        for (const Vec4& plane : _planes) {
            if (glm::dot(plane, center) - glm::dot(glm::abs(Vec3(plane)), reach) < 0) {
                return false;
            }
        }
        return true;
    }

private:
    std::array<Vec4, 6> _planes;
};

} // namespace kovar
