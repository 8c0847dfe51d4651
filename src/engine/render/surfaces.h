#pragma once

#include "engine/render/material.h"

#include <optional>

namespace kovar {

class Image;

/// Quiet, pale, tiling patterns, which take their colour from a tint. Boards, ribs and tile runs lie along v, which on
/// a wall is upright.
enum class Surface {
    Plain,
    Plaster,
    Brick,
    StoneBlocks,
    Planks,
    RibbedSteel,
    SteelPlates,
    Paving,
    Cobbles,
    Concrete,
    Asphalt,
    RoofTiles,
    Sand,
    Snow,
    Rock,
    Grass,
    Cloth,
    Count
};

/// The enumerator's name in snake case: "ribbed_steel".
std::optional<Surface> ParseSurface(std::string_view name);

/// Sized for uvs in metres, as MeshBuilder makes them. The texture is shared, and painted when it is first drawn.
MaterialPtr SurfaceMaterial(Surface surface, Color tint = Colors::White);

/// One tile of the pattern.
Image PaintSurface(Surface surface);

} // namespace kovar
