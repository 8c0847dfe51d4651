#pragma once

#include "engine/render/material.h"

namespace kovar {

/// White shapes with soft edges, for particles, lines and flares to tint.
enum class EffectShape {
    /// Bright in the middle, fading out.
    Glow,
    /// A disc with a narrow soft rim.
    Dot,
    /// A lumpy ball of smoke or dust, lighter on top.
    Puff,
    /// A glow with rays.
    Star,
    Ring,
    /// Soft across v and even along u, for lines.
    Beam,
    Count
};

/// Unlit and two-sided. The texture is shared, and painted when it is first drawn.
MaterialPtr EffectMaterial(EffectShape shape, BlendMode blend = BlendMode::Alpha);

} // namespace kovar
