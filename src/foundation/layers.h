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
/// The bots' ears, which meet nothing but what can be heard.
inline constexpr Layer Hearing{11};
/// What makes a noise: the zones of steps and shots.
inline constexpr Layer Sounds{12};

} // namespace kovar::Layers
