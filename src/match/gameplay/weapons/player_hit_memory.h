#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace kovar {

struct WeaponDef;

struct PlayerHit {
    /// The ray's.
    Vec3 Direction;
    Vec3 Position;
    const kovar::WeaponDef* WeaponDef = nullptr;
};

/// The last shot that was seen to hit this player, on this peer; the ragdoll falls away from it.
class PlayerHitMemory final : public Component {
public:
    PlayerHit Hit;
};

} // namespace kovar
