#pragma once

#include "engine/net/entity_state.h"
#include "engine/net/properties.h"
#include "engine/net/transform_property.h"

namespace kovar {

/// The round and the score.
struct IGameModeBombDefuse final : net::EntityState {
    /// The server time at which Mode began.
    net::FloatProperty Timestamp{this, "Timestamp"};
    net::IntProperty Mode{this, "Mode", {0, 15}};
    net::IntProperty RizuruvTerroristScore{this, "RizuruvTerroristScore", {0, 63}};
    net::IntProperty TerroristScore{this, "TerroristScore", {0, 63}};
    /// The team that won the last round.
    net::IntProperty Winner{this, "Winner", {0, 1}};
    net::FlagProperty RequireAutobalance{this, "RequireAutobalance"};
};

/// The planted bomb.
struct IBombState final : net::EntityState {
    /// Server time; 0 until the bomb is ready.
    net::FloatProperty InstallationTimestamp{this, "InstallationTimestamp"};
};

/// A thrown grenade of either kind.
struct IGrenadeState final : net::EntityState {
    using enum net::SendTo;

    net::TransformProperty Transform{this, "Transform", {.To = Proxies, .Interpolated = true, .SnapMagnitude = 10}};
    net::IntProperty GrenadeId{this, "GrenadeId", {.To = Proxies}};
    /// A server frame; 0 until the grenade is armed.
    net::IntProperty DetonateFrame{this, "DetonateFrame", {.To = Proxies}};
    net::EntityProperty ThrownBy{this, "ThrownBy", {.To = Proxies}};
};

/// The dropped bomb stays where it was created.
struct IPickableBomb final : net::EntityState {};

// A state's class and its interface are one type.
using GrenadeState = IGrenadeState;
using BombState = IBombState;

} // namespace kovar
