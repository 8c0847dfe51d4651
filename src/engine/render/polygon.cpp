/*
 * Works on closed outlines, whose last corner joins the first. Where the direction matters, the
 * sign of SignedArea is taken first and multiplied in, so one set of tests serves both ways round.
 * Results are new lists; the outline passed in stays as it is.
 */
#include "engine/render/polygon.h"

#include <algorithm>
#include <numeric>

namespace kovar {
namespace {

// Positive if b points to the left of a. For two sides of a triangle it is twice the area.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

template <class Items>
auto Around(const Items& items, size_t index) {
    // Adding the size first keeps index 0 from going below zero: of four items, it gives 3, 0 and
    // 1. There must be at least one item.
    return std::array{items[(index + items.size() - 1) % items.size()], items[index],
                      items[(index + 1) % items.size()]};
}

bool IsEar(std::span<const Vec2> outline, const std::vector<int>& left, size_t at, float winding) {
    const auto [before, tip, after] = Around(left, at);
    const Vec2 a = outline[before];
    const Vec2 b = outline[tip];
    const Vec2 c = outline[after];
    const auto isInside = [&](int other) {
        const Vec2 p = outline[other];
        // Corners are compared by position, so one that coincides with a corner of the ear does
        // not block it. One that lies on an edge does.
        return p != a && p != b && p != c && Cross(b - a, p - a) * winding >= 0 && Cross(c - b, p - b) * winding >= 0 &&
               Cross(a - c, p - c) * winding >= 0;
    };
    // An ear must bulge outwards; a straight corner does not count.
    return Cross(b - a, c - b) * winding > 0 && std::ranges::none_of(left, isInside);
}

} // namespace

float Polygon2D::SignedArea(std::span<const Vec2> outline) {
    float twice = 0;
    // A fan from the first corner. Where the outline is concave, triangles outside it count
    // negative and cancel out. Fewer than three corners give 0.
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        twice += Cross(outline[i] - outline[0], outline[i + 1] - outline[0]);
    }
    return twice / 2;
}

std::vector<std::array<int, 3>> Polygon2D::Triangulate(std::span<const Vec2> outline) {
    const float winding = SignedArea(outline) < 0 ? -1 : 1;
    std::vector<int> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<std::array<int, 3>> triangles;
    // Each pass cuts off one corner, so n corners give n - 2 triangles.
    while (left.size() >= 3) {
        // Only a faulty outline has no ear; cutting its last corner anyway is sure to end.
        size_t ear = 0;
        while (ear + 1 < left.size() && !IsEar(outline, left, ear, winding)) {
            ++ear;
        }
        triangles.push_back(Around(left, ear));
        left.erase(left.begin() + static_cast<ptrdiff_t>(ear));
    }
    return triangles;
}

std::vector<Vec2> Polygon2D::Inset(std::span<const Vec2> outline, float distance) {
    constexpr float bluntestMitre = 0.4f;
    // The left of each edge is the inside only when going anticlockwise, so the sign flips for the
    // other way.
    const float inwards = SignedArea(outline) < 0 ? -distance : distance;
    const auto leftOf = [](Vec2 edge) { return Normalized(Vec2(-edge.y, edge.x)); };
    std::vector<Vec2> inset;
    for (size_t i = 0; i < outline.size(); ++i) {
        const auto [before, corner, after] = Around(outline, i);
        const Vec2 first = leftOf(corner - before);
        const Vec2 second = leftOf(after - corner);
        // Dividing by 1 + dot moves both edges by exactly `distance`: a right-angled corner
        // travels 1.41 times as far. The lower limit stops a sharp corner from shooting away; none
        // travels more than about 2.24 times the distance.
        inset.push_back(corner + (first + second) * inwards / std::max(1 + glm::dot(first, second), bluntestMitre));
    }
    return inset;
}

std::vector<Vec2> Polygon2D::Rounded(std::span<const Vec2> outline, float radius, int steps) {
    // Two neighbouring arcs take at most 0.9 of the edge between them, so they never overlap,
    // however large the radius.
    constexpr float mostOfEdge = 0.45f;
    steps = std::max(steps, 1);
    std::vector<Vec2> rounded;
    for (size_t i = 0; i < outline.size(); ++i) {
        const auto [before, corner, after] = Around(outline, i);
        const Vec2 from = corner + ClampLength((before - corner) * mostOfEdge, radius);
        const Vec2 to = corner + ClampLength((after - corner) * mostOfEdge, radius);
        for (int step = 0; step <= steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            // A quadratic curve that is drawn towards the corner without reaching it. Each corner
            // becomes steps + 1 points, so a square with 3 steps has 16.
            rounded.push_back(Lerp(Lerp(from, corner, t), Lerp(corner, to, t), t));
        }
    }
    return rounded;
}

std::vector<Vec2> Polygon2D::Ellipse(Vec2 radii, int sides) {
    std::vector<Vec2> outline;
    for (int i = 0; i < sides; ++i) {
        // The half step puts an edge at the bottom: four sides start at 45 degrees, not at 0.
        const float angle = 2 * Pi * (i + 0.5f) / sides;
        outline.push_back(Vec2(std::sin(angle), -std::cos(angle)) * radii);
    }
    return outline;
}

} // namespace kovar
