#pragma once

#include "engine/physics/physics.h"
#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

#include <array>

namespace kovar {

class CameraStack;

/// Whether this player can be seen, on this peer, from the camera on top of the stack: a ray from the camera to the
/// player's chest whose first hit, past the local player's own body, is this player. Never while dead. Unchanged
/// while no camera renders. The local human's auto-aim and the enemy markers read it.
class PlayerVisibilityTester final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    static constexpr int RaycastHistCount = 8;

    bool Visible = false;

private:
    // After the players have moved this frame and before the local human's auto-aim reads the flag, so that the
    // auto-aim never pairs an enemy's new place with whether he could be seen at his old one.
    int ExecutionOrder() const override { return -25; }
    void Start() override { BuildUp(); }
    void Update() override;

    Dependency<CameraStack> _cameraStack{this};
    std::array<RaycastHit, RaycastHistCount> results{};
};

} // namespace kovar
