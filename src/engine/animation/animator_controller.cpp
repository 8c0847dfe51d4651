#include "engine/animation/animator_controller.h"

#include <algorithm>

namespace kovar {

// Gradient bands: a point's influence falls to 0 on the way to each of the others, and the least of these counts.
void ComputeBlendWeights(std::span<const BlendPoint> points, Vec2 at, std::vector<float>& weights) {
    weights.clear();
    float total = 0;
    for (const BlendPoint& point : points) {
        float influence = 1;
        for (const BlendPoint& other : points) {
            const Vec2 way = other.At - point.At;
            if (way != Vec2(0)) {
                influence = std::min(influence, Clamp01(1 - glm::dot(at - point.At, way) / glm::dot(way, way)));
            }
        }
        weights.push_back(influence);
        total += influence;
    }
    for (float& weight : weights) {
        weight = total > 0 ? weight / total : 1 / static_cast<float>(weights.size());
    }
}

} // namespace kovar
