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
///
/// Whether a hit was critical is the server's word, so the hit sound of the local player's own shot waits for the
/// server's damage (PlayerDamageController), for as long as an answer can take. A hit that the server did not make
/// stays silent, and so does the damage of his grenade.
class PlayerHitMemory final : public Component {
public:
    static constexpr float AwaitedSeconds = 1;

    PlayerHit Hit;
    /// The hits of the local player's shots that were shown here, and are not yet answered.
    int AwaitedHits = 0;
    /// In Time::Unscaled; the hits still awaited then are forgotten.
    float AwaitedUntil = 0;
};

} // namespace kovar
