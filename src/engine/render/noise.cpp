/*
 * Makes repeatable noise by hashing whole-number lattice points and shaping what lies between
 * them. Fractal stacks finer Smooth layers, and Cells scatters one site in each unit square.
 * Results depend on the arguments alone, and a pattern tiles because TiledHash wraps lattice
 * coordinates before they are hashed.
 */
#include "engine/render/noise.h"

#include <cstdint>

namespace kovar {
namespace {

float TiledHash(glm::ivec2 at, int period, int seed) {
    if (period > 0) {
        // The second remainder brings negatives into range: with period 4, -1 stays -1, then
        // becomes 3.
        at = (at % period + period) % period;
    }
    return Noise::Hash(at.x, at.y, seed);
}

} // namespace

float Noise::Hash(int x, int y, int seed) {
    std::uint32_t bits = x * 0x9E3779B1u + y * 0x85EBCA77u + seed * 0xC2B2AE3Du + 0x27D4EB2Fu;
    bits = (bits ^ (bits >> 15)) * 0x2C1B3C6Du;
    bits = (bits ^ (bits >> 12)) * 0x297A2D39u;
    // The 24 bits kept fit a float exactly, and the divisor lets 1 itself come out.
    return static_cast<float>((bits ^ (bits >> 15)) >> 8) / 0xFFFFFF;
}

float Noise::Smooth(Vec2 point, int period, int seed) {
    const glm::ivec2 corner = glm::floor(point);
    const Vec2 t = glm::smoothstep(0.0f, 1.0f, point - Vec2(corner));
    const auto at = [&](int x, int y) { return TiledHash(corner + glm::ivec2(x, y), period, seed); };
    return Lerp(Lerp(at(0, 0), at(1, 0), t.x), Lerp(at(0, 1), at(1, 1), t.x), t.y);
}

float Noise::Smooth(Vec3 point, int seed) {
    constexpr int layersPerSeed = 1013;
    const float floor = std::floor(point.z);
    // Seeds lie 1013 layers apart, so a z that far up runs into the next seed's layers.
    const int layer = static_cast<int>(floor) + seed * layersPerSeed;
    return Lerp(Smooth(Vec2(point), 0, layer), Smooth(Vec2(point), 0, layer + 1),
                glm::smoothstep(0.0f, 1.0f, point.z - floor));
}

float Noise::Fractal(Vec2 point, int octaves, int period, int seed) {
    float sum = 0;
    float total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        const int frequency = 1 << octave;
        // The period grows with the point: period 4 becomes 8 in the second octave, which still
        // repeats every 4 units.
        sum += Smooth(point * static_cast<float>(frequency), period * frequency, seed + octave) / frequency;
        total += 1.0f / frequency;
    }
    return total > 0 ? sum / total : 0;
}

Noise::Cell Noise::Cells(Vec2 point, int period, int seed) {
    constexpr float scatter = 0.7f;
    const glm::ivec2 home = glm::floor(point);
    float nearest = 2;
    float second = 2;
    float shade = 0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            const glm::ivec2 cell = home + glm::ivec2(x, y);
            const Vec2 offset(TiledHash(cell, period, seed), TiledHash(cell, period, seed + 1));
            const float distance = glm::distance(point, Vec2(cell) + 0.5f + (offset - 0.5f) * scatter);
            // Must run before nearest changes: with 0.5 nearest and 0.9 second, a distance of 0.3
            // moves 0.5 into second.
            second = std::min(second, std::max(distance, nearest));
            if (distance < nearest) {
                nearest = distance;
                shade = TiledHash(cell, period, seed + 2);
            }
        }
    }
    return {shade, Clamp01(second - nearest)};
}

} // namespace kovar
