#pragma once

#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

namespace kovar {

class CapsuleCollider;
class Collider;
class PlayerHitMemory;
class PlayerModelHandler;
namespace net {
class HitboxBody;
}

/// A dead player's body is out of the way and falls: his hitboxes, his movement capsule and any further collider go
/// off at death, on every peer, and his model turns into a ragdoll pushed by the last hit; all of it comes back at the
/// respawn. A dedicated server skips the ragdoll.
class PlayerRagdollController final : public EntityEventListener<ITutorialPlayerState> {
public:
    // Template data.
    Handle<SceneObject> _playerHitbox;
    Handle<net::HitboxBody> netHitboxBody;
    Handle<Collider> _additionalPlayerCollider;
    Handle<PlayerHitMemory> _playerHitMemory;
    Handle<PlayerModelHandler> _modelHandler;

    bool RagdollEnabled() const { return _ragdollEnabled; }
    void SetRagdollEnabled(bool enabled);

private:
    void Wake() override;
    void Attached() override;

    Handle<CapsuleCollider> _characterController;
    bool _ragdollEnabled = false;
};

} // namespace kovar
