#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

namespace kovar {

class PlayerFlashbangController;
class PlayerInputController;
class PlayerRegistry;
class PlayerWeaponKit;
class SignalBus;

/// Each frame, on the peer that controls the player: the enemy nearest to the line of sight within the active
/// weapon's assist cone, the horizontal angle to him, the pitch that puts a shot on his body or head, and whether a
/// shot along that aim would reach him first. The command cycle sends the angles and fires automatically while a
/// target is held. A bot always takes the target's pitch; a human only within the weapon's vertical reach, and only
/// at enemies that his camera sees. Only the local human's crosshair hears of it. Degrees; positive pitch looks down.
class PlayerAutoVerticalAim final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    static constexpr float BodyVerticalOffsetFromCenter = 1.0f;
    static constexpr float HeadVerticalOffsetFromCenter = 1.7f;
    /// Of a crouching target's body.
    static constexpr float CrouchBodyOffset = 0.6f;
    /// Of the fire point above the feet of a crouching shooter.
    static constexpr float CrouchFireHeight = 0.75f;

    Handle<SceneObject> _debugFpsCamera;
    Handle<PlayerRegistry> _playerRegistry;
    Handle<PlayerWeaponKit> _playerWeaponKit;
    Handle<PlayerFlashbangController> _flashbangController;

    Vec3 AimDirection;
    float PitchAngle = 0;
    float YawAngleOffset = 0;
    float PitchAngleOffset = 0;
    bool HaveTarget = false;

    float AutoAimAngle() const;
    float AimingAssistAngle() const;
    float PreferHeadDistance() const;
    float MaxVerticalAutoAimAngle() const;
    /// Where the active weapon's shots leave.
    Vec3 FireSourcePoint() const;
    bool IsAlly(int team) const { return State().Team.Get() == team; }

    /// The step of one frame, on the controlling peer.
    void Step();
    PlayerRegistry* GetClosestPlayer();
    void TryToAim(const PlayerRegistry& closestPlayer, float verticalOffsetFromCenter, bool& hitObstacle);
    void StaticGeometryRaycast();

private:
    // Before the controller reads the results.
    int ExecutionOrder() const override { return -20; }
    void Wake() override { BuildUp(); }
    void Attached() override;
    void Update() override;
    bool IsLocalPlayer() const;
    bool IsBlinded() const;
    void SetCrosshairTo(Vec3 worldPos, Vec3 rawPlayerAimPosition) const;
    void FireTargetMode(int mode) const;
    float Yaw() const;
    const PlayerInputController* Controller() const;

    Dependency<SignalBus> _signalBus{this};
    float _pitchAngleToAimTarget = 0;
    /// Found once, and again only while there is none: it is read several times a frame.
    mutable Handle<PlayerInputController> _controller;
};

} // namespace kovar
