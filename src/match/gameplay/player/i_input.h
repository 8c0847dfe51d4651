#pragma once

#include "engine/core/math.h"

namespace kovar {

/// What a player wants to do. A source (the HUD, a bot, a replay) keeps each value until it changes it, and the
/// player's PlayerInputController copies them once a frame. Buttons are levels, and reach the match 30 times a second.
struct IInput {
    /// Sideways and forward, -1..1. Only the direction counts, beyond a small dead zone.
    float Horizontal = 0;
    float Vertical = 0;
    /// This frame's change of view: x turns right and y tilts up, by about two degrees a unit.
    Vec2 Aim;
    bool Jump = false;
    /// Ignored while the player shoots automatically.
    bool Fire = false;
    bool Crouch = false;
    bool IsSniping = false;
    bool Reload = false;
    bool SwitchWeapon = false;
    bool ThrowGrenade = false;
    /// The throw is being aimed.
    bool GrenadeTargeting = false;
    /// From -1, a drop at the feet, to 1, a long lob.
    float GrenadeAltitude = 0;
};

} // namespace kovar
