/*
 * Paints grey, repeating tiles for surfaces and hands out materials that use them. SurfaceMaterial
 * makes a surface's texture on first use and keeps it for the engine; PaintSurface fills the image
 * by calling the brightness function from the surface's row in Patterns for each texel. Those
 * functions are mixed from noise and from rectangles laid in rows, and what they add has to meet
 * itself at the tile's edges.
 */
#include "engine/render/surfaces.h"

#include "engine/render/noise.h"
#include "engine/render/texture.h"
#include "engine/scene/per_engine.h"

#include <array>

namespace kovar {
namespace {

// Each pattern gives the brightness at a point of its tile, which runs from 0 to 1 both ways. The numbers are art.

constexpr int TileSize = 256;

float Ramp(float from, float to, float value) {
    return glm::smoothstep(from, to, value);
}

/// Tiling noise around 0, with `cells` bumps across the tile.
float Mottle(Vec2 at, int cells, int octaves, int seed) {
    return Noise::Fractal(at * static_cast<float>(cells), octaves, cells, seed) - 0.5f;
}

/// Noise drawn out along v.
float Streaks(Vec2 at, int across, int along, int seed) {
    const auto sample = [&](float v) { return Noise::Smooth(Vec2(at.x * across, v * along), across, seed); };
    // Over one tile the noise does not come full circle along v, so two stretches of it are
    // cross-faded: v = 0 and v = 1 both give sample(1), and the edges meet.
    return Lerp(sample(at.y + 1), sample(at.y), at.y) - 0.5f;
}

/// A place in a bond of rectangles.
struct Block {
    /// Around 0, and the same all over a block.
    float Shade;
    /// In texels.
    float ToJoint;
    /// 0..1 within the block.
    Vec2 Within;
};

// For Brick (6 columns, 16 rows, stagger 0.5) the point (0.95, 0.1) falls in row 1 at x = 5.7 +
// 0.5 = 6.2. Column 6 wraps to 0, so a brick cut by the tile's edge has the same shade on both
// sides. The nearest joints are 8.5 texels away sideways and 6.4 upwards, so ToJoint is 6.4.
// Stagger times rows has to be whole, or the top row would not fit the bottom one.
Block Bond(Vec2 at, int columns, int rows, float stagger) {
    const int row = static_cast<int>(at.y * rows);
    const float x = at.x * columns + stagger * row;
    const Vec2 within(glm::fract(x), glm::fract(at.y * rows));
    const Vec2 toJoint = glm::min(within, 1.0f - within) * static_cast<float>(TileSize) / Vec2(columns, rows);
    return {Noise::Hash(static_cast<int>(x) % columns, row, rows) - 0.5f, std::min(toJoint.x, toJoint.y), within};
}

/// Blocks with sunken joints and worn edges, a little lighter towards the top.
float Masonry(const Block& block, float variety, float jointWidth, float jointDepth) {
    const float face = 0.92f + variety * block.Shade + 0.04f * (block.Within.y - 0.5f) -
                       0.045f * (1 - Ramp(0, jointWidth * 4, block.ToJoint));
    // ToJoint counts from a block's own edge, so the joint between two blocks is about twice
    // `jointWidth` across. Its border is softened over 1.4 texels.
    return Lerp(0.9f - jointDepth, face, Ramp(jointWidth - 0.7f, jointWidth + 0.7f, block.ToJoint));
}

float Plaster(Vec2 at) {
    return 0.96f + 0.07f * Mottle(at, 3, 4, 1) + 0.035f * Mottle(at, 64, 2, 2) + 0.025f * Streaks(at, 24, 2, 3);
}

float Brick(Vec2 at) {
    const Block block = Bond(at, 6, 16, 0.5f);
    const float face = 0.85f + 0.17f * block.Shade + 0.05f * (block.Within.y - 0.5f);
    return Lerp(0.98f, face, Ramp(0.5f, 1.8f, block.ToJoint)) + 0.07f * Mottle(at, 4, 5, 4);
}

float StoneBlocks(Vec2 at) {
    Block block = Bond(at, 3, 6, 0.5f);
    block.ToJoint += 1.6f * Mottle(at, 24, 2, 5);
    return Masonry(block, 0.12f, 1.2f, 0.2f) + 0.09f * Mottle(at, 8, 4, 6);
}

float Planks(Vec2 at) {
    const Block board = Bond({at.y, at.x}, 1, 10, 0.4f);
    return Masonry(board, 0.14f, 0.8f, 0.3f) + 0.08f * Streaks(at, 96, 4, 8) + 0.05f * Streaks(at, 32, 3, 9);
}

float RibbedSteel(Vec2 at) {
    const float across = glm::fract(at.x * 7);
    const auto band = [across](float from, float to) {
        return Ramp(from - 0.025f, from + 0.025f, across) - Ramp(to - 0.025f, to + 0.025f, across);
    };
    return 0.92f - 0.24f * band(0.4f, 0.54f) - 0.1f * band(0.54f, 0.82f) + 0.07f * band(0.82f, 0.96f) +
           0.05f * Streaks(at, 40, 2, 10) + 0.05f * Mottle(at, 3, 4, 11);
}

float SteelPlates(Vec2 at) {
    const Block plate = Bond(at, 2, 2, 0);
    // In texels, from the centre of a 16-texel grid cell. Plates are 128 texels wide, so these
    // centres lie 8, 24 and more texels from a plate's edge, and the limit of 12 below keeps just
    // the outermost row.
    const float toRivet = glm::length((glm::fract(at * 16.0f) - 0.5f) * 16.0f);
    const float rivet = plate.ToJoint < 12 ? 1 - Ramp(1.2f, 2.4f, toRivet) : 0;
    return Masonry(plate, 0.05f, 0.8f, 0.25f) - 0.16f * rivet + 0.06f * Mottle(at, 4, 4, 12);
}

float Paving(Vec2 at) {
    Block slab = Bond(at, 4, 6, 0.5f);
    slab.ToJoint += 1.1f * Mottle(at, 32, 2, 13);
    return Masonry(slab, 0.1f, 0.8f, 0.15f) + 0.08f * Mottle(at, 4, 6, 14);
}

float Cobbles(Vec2 at) {
    const Noise::Cell stone = Noise::Cells(at * 11.0f, 11, 15);
    return Lerp(0.75f, 0.86f + 0.12f * stone.Shade, Ramp(0, 0.2f, stone.ToBorder)) + 0.06f * Mottle(at, 4, 5, 16);
}

float Concrete(Vec2 at) {
    return Masonry(Bond(at, 1, 2, 0), 0.035f, 0.6f, 0.1f) + 0.02f + 0.1f * Mottle(at, 4, 6, 17) +
           0.035f * Mottle(at, 128, 1, 18) + 0.02f * Streaks(at, 32, 2, 19);
}

float Asphalt(Vec2 at) {
    return 0.91f + 0.09f * Mottle(at, 3, 5, 20) + 0.09f * Mottle(at, 128, 1, 21);
}

float RoofTiles(Vec2 at) {
    const Block tile = Bond(at, 8, 6, 0);
    const float round = std::sin(tile.Within.x * Pi);
    const float underNext = Ramp(0.72f, 1, tile.Within.y);
    return 0.68f + 0.28f * std::sqrt(std::max(round, 0.0f)) + 0.13f * tile.Shade - 0.2f * underNext +
           0.06f * Mottle(at, 4, 4, 22);
}

float Sand(Vec2 at) {
    // 12 and 2 are whole numbers of waves, so the ripples close at the tile's edges; the noise
    // only bends them.
    const float ripples = std::sin((at.y * 12 + at.x * 2 + 2.5f * Mottle(at, 4, 2, 23)) * 2 * Pi);
    return 0.94f + 0.014f * ripples + 0.07f * Mottle(at, 3, 4, 24) + 0.05f * Mottle(at, 128, 1, 25);
}

float Snow(Vec2 at) {
    // Noise less a slightly shifted copy of itself follows its slope in that direction, which
    // looks like drifts lit from one side.
    const float drifts = Mottle(at, 4, 4, 26) - Mottle(at + Vec2(0.012f, 0.02f), 4, 4, 26);
    return 0.965f + 0.16f * drifts + 0.02f * Mottle(at, 128, 1, 27);
}

float Rock(Vec2 at) {
    // Moving the point before the lookup bends the facets' borders. The shift tiles, so the result
    // does too.
    const Vec2 warped = at + 0.07f * Vec2(Mottle(at, 6, 3, 28), Mottle(at, 6, 3, 29));
    const Noise::Cell facet = Noise::Cells(warped * 4.0f, 4, 30);
    return 0.75f + 0.12f * facet.Shade + 0.1f * Ramp(0, 0.06f, facet.ToBorder) + 0.14f * Mottle(at, 6, 5, 31);
}

float Grass(Vec2 at) {
    return 0.89f + 0.16f * Mottle(at, 4, 4, 32) + 0.14f * Mottle(at, 64, 2, 33);
}

float Cloth(Vec2 at) {
    return 0.94f + 0.03f * std::sin(at.x * 64 * Pi) * std::sin(at.y * 64 * Pi) + 0.07f * Mottle(at, 4, 4, 34);
}

struct Pattern {
    std::string_view Name;
    float (*Brightness)(Vec2 at);
    float TileMetres;
};

// Indexed by the value of Surface, so the rows must keep the order of that enumeration. A value
// added there without a row here still compiles, but leaves an empty name and a null function.
constexpr std::array<Pattern, static_cast<size_t>(Surface::Count)> Patterns{{
    {"plain", [](Vec2) { return 1.0f; }, 1},
    {"plaster", Plaster, 4},
    {"brick", Brick, 2},
    {"stone_blocks", StoneBlocks, 2.4f},
    {"planks", Planks, 2},
    {"ribbed_steel", RibbedSteel, 2},
    {"steel_plates", SteelPlates, 2},
    {"paving", Paving, 3},
    {"cobbles", Cobbles, 2.6f},
    {"concrete", Concrete, 4},
    {"asphalt", Asphalt, 4},
    {"roof_tiles", RoofTiles, 2.4f},
    {"sand", Sand, 4},
    {"snow", Snow, 5},
    {"rock", Rock, 5},
    {"grass", Grass, 4},
    {"cloth", Cloth, 0.8f},
}};

PerEngine<std::array<TexturePtr, Patterns.size()>> textures;

} // namespace

std::optional<Surface> ParseSurface(std::string_view name) {
    for (size_t i = 0; i < Patterns.size(); ++i) {
        if (Patterns[i].Name == name) {
            return static_cast<Surface>(i);
        }
    }
    return std::nullopt;
}

MaterialPtr SurfaceMaterial(Surface surface, Color tint) {
    const auto index = static_cast<size_t>(surface);
    // A reference into the engine's cache, so the assignment below fills it, and later materials
    // share the texture whatever their tint. For Plain it stays null.
    TexturePtr& texture = textures->at(index);
    if (!texture && surface != Surface::Plain) {
        texture = std::make_shared<Texture>([surface] { return PaintSurface(surface); },
                                            TextureOptions{.Repeat = true, .Mipmaps = true});
    }
    // Suits meshes whose texture coordinates count metres: the 2-metre tile of brick gives a scale
    // of 0.5, so a 6-metre wall shows it three times.
    return MakeMaterial({.Tint = tint, .MainTexture = texture, .UvScale = Vec2(1 / Patterns[index].TileMetres)});
}

Image PaintSurface(Surface surface) {
    const Pattern& pattern = Patterns.at(static_cast<size_t>(surface));
    Image tile(TileSize, TileSize);
    for (int y = 0; y < TileSize; ++y) {
        for (int x = 0; x < TileSize; ++x) {
            const float brightness = pattern.Brightness((Vec2(x, y) + 0.5f) / static_cast<float>(TileSize));
            tile.At(x, y) = Color{brightness, brightness, brightness};
        }
    }
    return tile;
}

} // namespace kovar
