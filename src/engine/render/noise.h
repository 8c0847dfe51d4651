#pragma once

#include "engine/core/math.h"

/// Repeatable patterns for generated art. Every value is in 0..1. With a `period` above 0 a pattern tiles at that many
/// units.
namespace kovar::Noise {

/// Unrelated for any two arguments.
float Hash(int x, int y = 0, int seed = 0);
/// Gentle hills, about one a unit.
float Smooth(Vec2 point, int period = 0, int seed = 0);
float Smooth(Vec3 point, int seed = 0);
/// Smooth noise with ever finer and fainter copies on top.
float Fractal(Vec2 point, int octaves = 4, int period = 0, int seed = 0);

/// A place in a mosaic of uneven cells, about one a unit.
struct Cell {
    /// The same all over a cell.
    float Shade = 0;
    /// 0 on the border between two cells.
    float ToBorder = 0;
};
Cell Cells(Vec2 point, int period = 0, int seed = 0);

} // namespace kovar::Noise
