#pragma once

#include "engine/core/math.h"

#include <array>
#include <span>
#include <vector>

/// Flat outlines that do not cross themselves. They may be concave, and go round either way.
namespace kovar::Polygon2D {

/// Positive if it goes round anticlockwise.
float SignedArea(std::span<const Vec2> outline);
/// Indices into `outline`; the triangles go round the way it does.
std::vector<std::array<int, 3>> Triangulate(std::span<const Vec2> outline);
/// Moves every edge inwards by `distance`, which should be less than half the width of the narrowest place.
std::vector<Vec2> Inset(std::span<const Vec2> outline, float distance);
/// Replaces every corner with an arc of `steps` edges.
std::vector<Vec2> Rounded(std::span<const Vec2> outline, float radius, int steps = 3);
/// Anticlockwise about the origin, with an edge rather than a corner at the bottom.
std::vector<Vec2> Ellipse(Vec2 radii, int sides);

} // namespace kovar::Polygon2D
