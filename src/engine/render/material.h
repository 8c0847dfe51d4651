#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"

#include <memory>
#include <string_view>

namespace kovar {

class Texture;

enum class BlendMode {
    Opaque,
    /// This and the next are drawn after all that is opaque, far to near, and cast no shadows.
    Alpha,
    Additive
};

/// How a surface looks: its colour is the vertex's tint times Tint times the texture.
struct Material {
    Color Tint = Colors::White;
    /// Null is plain white, and cheaper to draw.
    std::shared_ptr<Texture> MainTexture;
    Vec2 UvScale{1};
    Vec2 UvOffset;
    /// Added whatever the light.
    Color Emission = Colors::Black;
    /// 0..1, added to each vertex's own.
    float Gloss = 0;
    BlendMode Blend = BlendMode::Opaque;
    /// Shows its colour as it is, but for the fog.
    bool Unlit = false;
    bool TwoSided = false;
    /// Wins over a surface in the same plane: for painted marks and bullet holes.
    bool IsDecal = false;

    /// For animation by name: "_Color" is Tint and "_EmissionColor" is Emission. Other names change nothing.
    void SetColor(std::string_view property, Color color) {
        if (property == "_Color") {
            Tint = color;
        } else if (property == "_EmissionColor") {
            Emission = color;
        }
    }

    bool operator==(const Material&) const = default;
};

using MaterialPtr = std::shared_ptr<Material>;

/// MakeMaterial({.Tint = Colors::Red, .Unlit = true})
inline MaterialPtr MakeMaterial(Material settings = {}) {
    return std::make_shared<Material>(std::move(settings));
}

} // namespace kovar
