#pragma once

#include "engine/core/math.h"

#include <limits>

namespace kovar {

struct Ray {
    Vec3 Origin;
    /// Of length 1.
    Vec3 Direction = Axis::Forward;

    Vec3 At(float distance) const { return Origin + Direction * distance; }
};

/// An axis-aligned rectangle. On the canvas and the screen y points up, so Min is its lower left corner.
struct Rect {
    Vec2 Min;
    Vec2 Max;

    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    bool Contains(Vec2 point) const {
        return point.x >= Min.x && point.y >= Min.y && point.x < Max.x && point.y < Max.y;
    }
    Rect Intersection(const Rect& other) const { return {glm::max(Min, other.Min), glm::min(Max, other.Max)}; }

    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box. It starts empty, so that it can be grown around points.
struct Bounds {
    Vec3 Min{std::numeric_limits<float>::max()};
    Vec3 Max{std::numeric_limits<float>::lowest()};

    static Bounds Around(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    bool IsEmpty() const { return Max.x < Min.x; }
    Vec3 Size() const { return Max - Min; }
    Vec3 Center() const { return (Min + Max) * 0.5f; }
    Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, Min, Max); }
    bool Contains(Vec3 point) const { return Intersects({point, point}); }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(Min, other.Max)) && glm::all(glm::lessThanEqual(other.Min, Max));
    }

    void Include(Vec3 point) { Include({point, point}); }
    void Include(const Bounds& other) {
        Min = glm::min(Min, other.Min);
        Max = glm::max(Max, other.Max);
    }

    /// The smallest axis-aligned box around the transformed one.
    Bounds Transformed(const Mat4& matrix) const {
        if (IsEmpty()) {
            return {};
        }
        const glm::mat3 reach(glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2])));
        return Around(Vec3(matrix * Vec4(Center(), 1)), reach * Size());
    }
};

} // namespace kovar
