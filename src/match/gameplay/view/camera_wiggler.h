#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/component.h"

namespace kovar {

class PlayerCamera;
class PlayerCameraData;
class PlayerWeaponKit;

/// Kicks the camera at each shot of the followed player's weapons, by the active weapon's wiggle preset: out in its
/// toward time, home in its back time. Only the sideways move and the yaw and roll change sign from shot to shot.
class CameraWiggler final : public Component {
public:
    // Template data.
    Handle<PlayerCamera> _playerCamera;
    /// At rest at its parent's origin, unturned.
    Handle<SceneObject> _targetTransform;

    Handle<PlayerCameraData> _currentCameraData;
    Handle<PlayerWeaponKit> _currentPlayerWeapon;

    /// One kick, as a shot of the watched kit makes it.
    void Wiggle();

private:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Follow(PlayerCameraData* data);
    void StopTweens();

    Tween _tweenerMove;
    Tween _tweenerMoveBack;
    Tween _tweenerRotate;
    Tween _tweenerRotateBack;
};

} // namespace kovar
