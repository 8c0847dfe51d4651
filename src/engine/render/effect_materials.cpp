/*
 * Paints small white textures from formulas and wraps them in materials. EffectMaterial keeps one
 * texture per shape and engine, and gives it PaintShape as its painter, which asks ShapeAt for
 * each pixel. The form lies in the alpha; only Puff also shades its colour.
 */
#include "engine/render/effect_materials.h"

#include "engine/render/noise.h"
#include "engine/render/texture.h"
#include "engine/scene/per_engine.h"

#include <array>

namespace kovar {
namespace {

constexpr int ShapeSize = 64;

PerEngine<std::array<TexturePtr, static_cast<size_t>(EffectShape::Count)>> shapeTextures;

// Falls smoothly from 1 at `from` to 0 at `to`, and stays level outside them.
float Fade(float from, float to, float value) {
    return 1 - glm::smoothstep(from, to, value);
}

/// `at` runs from -1 to 1 both ways.
Color ShapeAt(EffectShape shape, Vec2 at) {
    const float radius = glm::length(at);
    const float glow = Fade(0, 1, radius) * Fade(-0.3f, 1.3f, radius);
    switch (shape) {
    case EffectShape::Dot: return Colors::White.WithAlpha(Fade(0.75f, 0.97f, radius));
    case EffectShape::Puff: {
        const float lumps = Noise::Fractal(at * 2.2f + 9.0f, 3);
        const float light = Clamp01(0.72f + 0.12f * at.y + 0.3f * lumps);
        // Higher noise pushes the edge outwards, and the last factor brings it to 0 by radius 1,
        // before the texture's border.
        return {light, light, light, Fade(0.45f, 1, radius + 0.55f * (0.62f - lumps)) * Fade(0.8f, 1, radius)};
    }
    case EffectShape::Star: {
        // Peaks every 60 degrees, so six rays; the power narrows them. The fade ends at radius
        // 0.98 along a ray and at 0.42 between two.
        const float rays = std::pow(std::abs(std::cos(std::atan2(at.y, at.x) * 3)), 6.0f);
        return Colors::White.WithAlpha(Clamp01(Fade(0.1f, 0.42f + 0.56f * rays, radius) + 0.3f * glow));
    }
    case EffectShape::Ring:
        return Colors::White.WithAlpha(Fade(0.86f, 0.98f, radius) * (1 - Fade(0.55f, 0.88f, radius)));
    case EffectShape::Beam: return Colors::White.WithAlpha(Fade(0.2f, 1, std::abs(at.y)));
    default: return Colors::White.WithAlpha(Clamp01(1.2f * glow));
    }
}

Image PaintShape(EffectShape shape) {
    Image image(ShapeSize, ShapeSize);
    for (int y = 0; y < ShapeSize; ++y) {
        for (int x = 0; x < ShapeSize; ++x) {
            // Samples pixel centres, so the columns run evenly from -0.984 to 0.984.
            image.At(x, y) = ShapeAt(shape, (Vec2(x, y) + 0.5f) * (2.0f / ShapeSize) - 1.0f);
        }
    }
    return image;
}

} // namespace

MaterialPtr EffectMaterial(EffectShape shape, BlendMode blend) {
    TexturePtr& texture = shapeTextures->at(static_cast<size_t>(shape));
    if (!texture) {
        // `shape` is captured by value because the painter can run after this function has
        // returned.
        texture = std::make_shared<Texture>([shape] { return PaintShape(shape); });
    }
    return MakeMaterial({.MainTexture = texture, .Blend = blend, .Unlit = true, .TwoSided = true});
}

} // namespace kovar
