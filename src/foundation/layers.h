#pragma once

#include "engine/scene/layer.h"

/// The game's layers.
namespace kovar::Layers {

inline constexpr Layer Default = Layer::Default;
inline constexpr Layer UI{5};
/// A player's capsule, model and ragdoll.
inline constexpr Layer Player{8};
inline constexpr Layer Terrain{9};
inline constexpr Layer Particles{10};

} // namespace kovar::Layers
