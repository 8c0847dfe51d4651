/*
 * Moves and turns a target object a little at each shot of the followed player's weapon kit.
 * Update polls the camera for a change of data, Follow then moves the fire subscription to the kit
 * found at the root of that data's object, and a shot runs Wiggle, which replaces the four tweens
 * of the shot before. Disabling or destroying the component stops the tweens and ends the
 * subscription.
 */
#include "match/gameplay/view/camera_wiggler.h"

#include "engine/animation/transform_tweens.h"
#include "engine/scene/engine.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/view/player_camera_controller.h"
#include "match/gameplay/view/player_cameras.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "sharedlogic/definitions/camera_defs.h"

namespace kovar {

void CameraWiggler::Update() {
    PlayerCameraData* data = _playerCamera ? _playerCamera->CameraData() : nullptr;
    if (data != _currentCameraData.Get()) {
        Follow(data);
    }
}

void CameraWiggler::Follow(PlayerCameraData* data) {
    // The old kit is released before its handle is overwritten; otherwise its shots would go on
    // shaking this camera.
    if (_currentPlayerWeapon) {
        _currentPlayerWeapon->onActiveWeaponFire.Unsubscribe(this);
    }
    _currentCameraData = data ? Handle<PlayerCameraData>(*data) : Handle<PlayerCameraData>();
    const Handle<PlayerAccessPoint> access =
        data ? data->Object().Root().GetComponent<PlayerAccessPoint>() : Handle<PlayerAccessPoint>();
    _currentPlayerWeapon = access ? access->PlayerWeaponKit : Handle<PlayerWeaponKit>();
    if (_currentPlayerWeapon) {
        _currentPlayerWeapon->onActiveWeaponFire.Subscribe(this, [this] { Wiggle(); });
    }
}

void CameraWiggler::Wiggle() {
    PlayerWeaponSlot* slot = _currentPlayerWeapon ? _currentPlayerWeapon->activeWeapon() : nullptr;
    const CameraWigglePresetDef* preset = slot ? slot->cameraWigglePresetDef() : nullptr;
    if (!preset || !_targetTransform) {
        return;
    }
    SceneObject& target = *_targetTransform;
    // One draw serves the sideways move, yaw and roll, so they swing together: an extent of 2
    // gives -2 at 0, -1 at 0.25 and 0 at 0.5.
    const float q = GlobalRandom().Value();
    const auto lerp = [q](float extent) { return -extent + 2 * extent * q; };

    _tweenerMove.Kill();
    // Added to the present position, so a shot fired before the return has ended kicks on from
    // there; the way back aims at zero, not at the position before the shot.
    const Vec3 moveTo =
        target.LocalPosition() + Vec3(lerp(preset->MoveX), preset->MoveY, preset->MoveZ) * preset->Influence;
    _tweenerMove = TweenLocalPosition(target, moveTo, preset->TowardTime).SetEase(preset->TowardEase);
    _tweenerMoveBack.Kill();
    _tweenerMoveBack = TweenLocalPosition(target, Vec3(0), preset->BackTime);

    _tweenerRotate.Kill();
    const Vec3 turnTo = EulerAngles(target.LocalRotation()) +
                        Vec3(preset->RotateX, lerp(preset->RotateY), lerp(preset->RotateZ)) * preset->Influence;
    _tweenerRotate = TweenLocalAngles(target, turnTo, preset->TowardTime).SetEase(preset->TowardEase);
    _tweenerRotateBack.Kill();
    _tweenerRotateBack = TweenLocalAngles(target, Vec3(0), preset->BackTime);
}

void CameraWiggler::StopTweens() {
    _tweenerMove.Kill();
    _tweenerMoveBack.Kill();
    _tweenerRotate.Kill();
    _tweenerRotateBack.Kill();
}

void CameraWiggler::OnDisable() {
    StopTweens();
    // Also clears _currentCameraData, so the next Update that finds camera data sees a difference
    // and subscribes again.
    Follow(nullptr);
}

void CameraWiggler::OnDestroy() {
    StopTweens();
    if (_currentPlayerWeapon) {
        _currentPlayerWeapon->onActiveWeaponFire.Unsubscribe(this);
    }
}

} // namespace kovar
