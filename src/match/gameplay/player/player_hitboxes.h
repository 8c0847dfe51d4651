#pragma once

#include "engine/net/entity_behaviour.h"
#include "match/net/player_state.h"

namespace kovar {

namespace net {
class Hitbox;
}

/// Keeps the body and head hitboxes at the heights of a standing or a crouching player, with no animation needed.
/// Heights are in metres above the feet.
class PlayerHitboxes final : public net::EntityBehaviour<ITutorialPlayerState> {
public:
    struct Pose {
        /// The body is a capsule from the feet up to this.
        float BodyTop;
        float HeadCenter;
    };
    static constexpr float BodyRadius = 0.3f;
    static constexpr float HeadRadius = 0.16f;
    static constexpr Pose Standing{.BodyTop = 1.5f, .HeadCenter = 1.62f};
    static constexpr Pose Crouched{.BodyTop = 0.9f, .HeadCenter = 0.98f};

    Handle<net::Hitbox> Body;
    Handle<net::Hitbox> Head;

    void Apply(bool crouch) const;

private:
    void Attached() override { Apply(State().Crouch.Get()); }
    void Update() override;
};

} // namespace kovar
