#pragma once

#include "engine/core/geometry.h"

#include <algorithm>

namespace kovar {

/// A ray or a moving sphere, prepared for testing against many boxes.
class SlabRay {
public:
    static constexpr float Miss = std::numeric_limits<float>::infinity();

    SlabRay(const Ray& ray, float radius)
        : _fromMin(ray.Origin + (radius + Margin)), _fromMax(ray.Origin - (radius + Margin)) {
        for (int axis = 0; axis < 3; ++axis) {
            _inverse[axis] = std::abs(ray.Direction[axis]) > 1 / Huge ? 1 / ray.Direction[axis] : Huge;
        }
    }

    /// How far along it enters the box, or Miss.
    float Enter(Vec3 min, Vec3 max) const {
        const Vec3 a = (min - _fromMin) * _inverse;
        const Vec3 b = (max - _fromMax) * _inverse;
        const float enter = std::max({std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), 0.0f});
        const float exit = std::min({std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)});
        return enter <= exit ? enter : Miss;
    }

private:
    static constexpr float Margin = 1e-3f;
    static constexpr float Huge = 1e20f;

    Vec3 _fromMin;
    Vec3 _fromMax;
    Vec3 _inverse;
};

} // namespace kovar
