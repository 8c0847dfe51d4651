#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/core/color.h"

namespace kovar {

enum class FadeTowards { Left, Right, Bottom, Top };

/// A rounded box that is made of triangles, so that it is sharp at any size. Lengths are in canvas units.
struct Shape {
    /// A radius that makes a pill or a circle of any rectangle.
    static constexpr float Round = 1e6f;

    Color Fill;
    float Radius = 0;
    /// Inside the edge.
    float BorderWidth = 0;
    Color Border;
    /// Multiplies the fill at one side, and less and less towards the opposite side.
    Color Fade;
    FadeTowards FadeSide = FadeTowards::Bottom;
    /// The width over which the edge of the fill melts away: a shadow or a glow.
    float Softness = 0;
    /// A copy of the box, drawn behind it and so much lower.
    Color Shadow = Colors::Clear;
    float ShadowDrop = 0;
    float ShadowSoftness = 0;
};

} // namespace kovar
