/*
 * Paints a small atlas of clouds and a sun, and builds two meshes around the eye to show it.
 * Follow is the way in: when its inputs differ from the last ones, it stores them and rebuilds the
 * dome and then the cards for sun and clouds, which read the stored inputs. Random shapes and
 * places come from fixed seeds, so the same settings give the same sky.
 */
#include "engine/render/sky.h"

#include "engine/core/random.h"
#include "engine/render/noise.h"
#include "engine/render/texture.h"

#include <algorithm>

namespace kovar {
namespace {

// The atlas is a column of cells: the clouds, and above them the sun.
constexpr int CloudKinds = 4;
constexpr int CellWidth = 320;
constexpr int CellHeight = 128;
constexpr int AtlasRows = CloudKinds + 1;

struct Billow {
    Vec2 Center;
    float Radius;
};

/// In pixels: large ones at the back, small ones along the foot.
std::vector<Billow> BillowsOf(int kind) {
    Random random(kind + 11);
    const float peak = random.Range(0.35f, 0.65f);
    std::vector<Billow> billows;
    for (const float layer : {1.0f, 0.68f, 0.42f}) {
        for (float x = random.Range(0.11f, 0.16f); x < 0.9f; x += random.Range(0.07f, 0.13f)) {
            // Rises smoothly from 0 at either end to 1 at the peak, then shrinks with the layer.
            // With the peak at 0.5, x = 0.25 in the layer of 0.68 gives 0.5 * 0.68 = 0.34, and so
            // a radius between 15.5 and 20.2.
            const float height = glm::smoothstep(0.0f, 1.0f, x < peak ? x / peak : (1 - x) / (1 - peak)) * layer;
            const float radius = 8 + height * random.Range(22, 36);
            billows.push_back({{x * CellWidth, 20 + height * random.Range(26, 56)}, radius});
        }
    }
    return billows;
}

Color CloudAt(Vec2 point, std::span<const Billow> billows, int kind) {
    constexpr Color shade = Color::Hex(0xC3D0E6);
    const Vec2 ragged = point + 7.0f * Vec2(Noise::Fractal(point / 16.0f, 2, 0, kind) - 0.5f,
                                            Noise::Fractal(point / 16.0f, 2, 0, kind + 9) - 0.5f);
    float cover = 0;
    float light = 1;
    for (const Billow& billow : billows) {
        const Vec2 offset = (ragged - billow.Center) * Vec2(0.8f, 1);
        const float inside = billow.Radius - glm::length(offset);
        if (inside > 0) {
            const float own = Clamp01(0.62f + 0.5f * (offset.y - 0.4f * offset.x) / billow.Radius);
            // Later billows lie in front. Within 5 pixels of its rim a billow blends with the
            // light of those behind it, as far as they cover the point. This has to come before
            // `cover` takes in the billow itself.
            light = Lerp(own, light, cover * (1 - glm::smoothstep(0.0f, 5.0f, inside)));
            cover = std::max(cover, glm::smoothstep(0.0f, 2.5f, inside));
        }
    }
    // Measured mostly from the unshifted height, so the foot stays nearly flat at about 16 pixels,
    // however ragged the rest of the outline is.
    const float aboveFoot = ragged.y * 0.3f + point.y * 0.7f - 16;
    light = 0.5f * light + 0.6f * glm::smoothstep(0.0f, 42.0f, aboveFoot);
    return Lerp(shade, Colors::White, light).WithAlpha(cover * glm::smoothstep(0.0f, 5.0f, aboveFoot));
}

Color SunAt(Vec2 point) {
    // Width and height are scaled separately, so this is an ellipse in the atlas, which the sun's
    // square card makes round again. The halo ends at 0.97, before the cell's edge, so no border
    // shows.
    const float radius = glm::length(point / Vec2(CellWidth, CellHeight) * 2.0f - 1.0f);
    const float halo = Clamp01(1 - radius / 0.97f);
    return Colors::White.WithAlpha(std::max(1 - glm::smoothstep(0.13f, 0.17f, radius), halo * halo * halo));
}

Image PaintAtlas() {
    Image atlas(CellWidth, CellHeight * AtlasRows);
    for (int row = 0; row < AtlasRows; ++row) {
        const std::vector<Billow> billows = BillowsOf(row);
        for (int y = 0; y < CellHeight; ++y) {
            for (int x = 0; x < CellWidth; ++x) {
                const Vec2 point = Vec2(x, y) + 0.5f;
                atlas.At(x, row * CellHeight + y) = row < CloudKinds ? CloudAt(point, billows, row) : SunAt(point);
            }
        }
    }
    return atlas;
}

Rect AtlasCell(int row) {
    return {{0, static_cast<float>(row) / AtlasRows}, {1, static_cast<float>(row + 1) / AtlasRows}};
}

Vec3 Towards(float elevation, float heading) {
    return Euler(-elevation, heading, 0) * Axis::Forward;
}

} // namespace

Sky::Sky()
    : DomeMaterial{.Unlit = true, .TwoSided = true}, CloudMaterial{.MainTexture = std::make_shared<Texture>(PaintAtlas),
                                                                   .Blend = BlendMode::Alpha,
                                                                   .Unlit = true,
                                                                   .TwoSided = true} {}

void Sky::Follow(const Lighting& lighting, Vec3 toSun, Color sun) {
    const Inputs inputs{lighting.Sky, lighting.Fog.Amount > 0 ? lighting.Fog.Tint : lighting.Sky.Horizon, toSun, sun};
    // Empty before the first call, which therefore builds. The inputs must be stored before
    // building, since the builders and ColorTowards dereference them.
    if (_inputs != inputs) {
        _inputs = inputs;
        BuildDome();
        BuildClouds();
    }
}

Color Sky::ColorTowards(Vec3 direction) const {
    const auto& [settings, haze, toSun, sun] = *_inputs;
    const float height = Clamp01(direction.y);
    Color color = Lerp(settings.Zenith, settings.Horizon, std::pow(1 - height, 3.6f));
    if (sun != Colors::Black) {
        const float nearSun = Clamp01(glm::dot(direction, toSun) * 0.5f + 0.5f);
        const float glow = 0.3f * std::pow(nearSun, 7.0f) + 0.35f * std::pow(nearSun, 60.0f);
        color = Lerp(color, Lerp(sun, Colors::White, 0.45f), glow);
    }
    return Lerp(haze, color, glm::smoothstep(-0.02f, 0.06f, direction.y)).WithAlpha(1);
}

void Sky::BuildDome() {
    constexpr std::uint32_t sides = 24;
    // Rings crowd near the horizon, where the colours change fastest and are only interpolated
    // between vertices. Below -2 degrees all is haze, so a single band reaches down to the pole.
    constexpr std::array<float, 13> elevations{-90, -2, 3, 7, 12, 18, 25, 33, 42, 52, 63, 76, 90};
    MeshData& mesh = Dome.Edit() = {};
    for (std::uint32_t ring = 0; ring < elevations.size(); ++ring) {
        for (std::uint32_t side = 0; side < sides; ++side) {
            const Vec3 direction = Towards(elevations[ring], 360.0f * side / sides);
            mesh.Vertices.push_back({.Position = direction, .Tint = ColorTowards(direction)});
            if (ring > 0) {
                // Two triangles join this side to the ring below. The last side wraps round to the
                // first: in ring 1, side 23 has here = 47 and next = 24.
                const std::uint32_t here = ring * sides + side;
                const std::uint32_t next = ring * sides + (side + 1) % sides;
                auto& indices = mesh.Submesh(0);
                indices.insert(indices.end(), {here, next, next - sides, here, next - sides, here - sides});
            }
        }
    }
}

void Sky::BuildClouds() {
    const auto& [settings, haze, toSun, sun] = *_inputs;
    Clouds.Edit() = {};
    if (sun != Colors::Black) {
        const Color disc = Lerp(sun, Colors::White, 0.7f);
        // Added first, so that the clouds, which follow in the same submesh, blend over the sun.
        AddCard(toSun, Vec2(0.2f), AtlasCell(CloudKinds), disc, disc);
    }
    // From low and far to high and near, each a golden angle on from the last, so that they spread evenly.
    Random random(3);
    for (int i = 0; i < settings.CloudCount; ++i) {
        const float nearness = (i + 0.5f) / settings.CloudCount;
        const Vec3 direction = Towards(7 + 30 * nearness * nearness + 4 * nearness, i * 137.5f + random.Range(-9, 9));
        const float width = Lerp(0.13f, 0.25f, nearness) * random.Range(0.8f, 1.2f);
        const Color top = Lerp(settings.Horizon, settings.Cloud, 0.7f + nearness);
        // A negative width mirrors every third card, which varies the four kinds. It also reverses
        // the winding, which does no harm because CloudMaterial is two-sided.
        AddCard(direction, {i % 3 == 0 ? -width : width, width * Lerp(0.27f, 0.38f, nearness)},
                AtlasCell(i % CloudKinds), top, top.WithAlpha(Lerp(0.55f, 0.85f, nearness)));
    }
}

void Sky::AddCard(Vec3 direction, Vec2 halfSize, Rect uv, Color top, Color bottom) {
    MeshData& mesh = Clouds.Edit();
    const auto first = static_cast<std::uint32_t>(mesh.Vertices.size());
    const Quat facing = LookRotation(direction);
    for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        // The card touches the unit sphere at its centre, so `halfSize` is the tangent of half the
        // angle it spans: the sun's 0.2 is about 11 degrees to each side.
        mesh.Vertices.push_back({.Position = facing * Vec3((corner * 2.0f - 1.0f) * halfSize, 1),
                                 .Uv = uv.Min + corner * uv.Size(),
                                 .Tint = corner.y > 0 ? top : bottom});
    }
    auto& indices = mesh.Submesh(0);
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

} // namespace kovar
