/*
 * Makes and removes the camera of the player whom this peer controls. Gaining control and each
 * change of Dead lead to CreateCamera or RemoveCamera, which keep the camera handle and the camera
 * stack in step. The last pose is copied every frame and once more at removal, so it can still be
 * read when the camera object is gone.
 */
#include "match/gameplay/view/player_camera_controller.h"

#include "engine/net/entity.h"
#include "engine/render/camera.h"
#include "match/gameplay/view/camera_mesh_masker.h"
#include "match/gameplay/view/camera_wiggler.h"
#include "match/gameplay/view/player_cameras.h"
#include "ui/framework/camera_stack.h"

namespace kovar {

// Null clears the data. The collision controller and the mesh masker are switched in one call, so
// neither goes on following the old player; either may be absent.
void PlayerCamera::SetCameraData(PlayerCameraData* data) {
    _cameraData = data ? Handle<PlayerCameraData>(*data) : Handle<PlayerCameraData>();
    if (_cameraCollision) {
        _cameraCollision->cameraData = _cameraData;
    }
    if (_meshMasker) {
        _meshMasker->SetCameraData(data);
    }
}

void PlayerCameraController::BuildCameraTemplate(SceneObject& root) {
    auto& playerCamera = root.Add<PlayerCamera>();
    auto& controller = root.Add<CameraController>();
    controller.targetTransform = root;
    // The camera sits on a child because the controller sets the root's position and rotation
    // outright: a kick applied to the root would be overwritten.
    SceneObject& shaken = root.AddChild("Camera");
    auto& camera = shaken.Add<Camera>();
    controller.camera = camera;
    auto& wiggler = shaken.Add<CameraWiggler>();
    wiggler._playerCamera = playerCamera;
    wiggler._targetTransform = shaken;
    playerCamera._camera = camera;
    playerCamera._cameraCollision = controller;
    playerCamera._cameraWiggler = wiggler;
    playerCamera._meshMasker = shaken.Add<CameraMeshMasker>();
}

void PlayerCameraController::Attached() {
    BuildUp();
    State().AddCallback("Dead", this, [this] {
        // Control is tested when the callback runs, since it can arrive after attaching.
        if (!GetEntity().HasControl()) {
            return;
        }
        if (State().Dead) {
            RemoveCamera();
        } else {
            CreateCamera();
        }
    });
}

void PlayerCameraController::ControlGained() {
    if (!State().Dead) {
        CreateCamera();
    }
}

void PlayerCameraController::CreateCamera() {
    // A new camera replaces an old one, so the stack never keeps a stale one.
    RemoveCamera();
    if (!_cameraTemplate) {
        return;
    }
    SceneObject& made = Instantiate(_cameraTemplate);
    _playerCamera = made.GetComponent<PlayerCamera>();
    if (!_playerCamera) {
        Destroy(made);
        return;
    }
    _playerCamera->SetCameraData(_playerCameraData.Get());
    if (_cameraStack && _playerCamera->_camera) {
        _cameraStack->Push(_playerCamera->_camera);
    }
}

void PlayerCameraController::RemoveCamera() {
    if (!_playerCamera) {
        return;
    }
    // The object is reached through the handle, so the reference is taken before the handle is
    // cleared.
    SceneObject& object = _playerCamera->Object();
    playerCameraLastPosition = object.Position();
    playerCameraLastRotation = object.Rotation();
    if (_cameraStack && _playerCamera->_camera) {
        _cameraStack->RemoveCamera(_playerCamera->_camera);
    }
    _playerCamera = {};
    Destroy(object);
}

void PlayerCameraController::Update() {
    if (_playerCamera) {
        playerCameraLastPosition = _playerCamera->Object().Position();
        playerCameraLastRotation = _playerCamera->Object().Rotation();
    }
}

void PlayerCameraController::OnDestroy() {
    RemoveCamera();
}

} // namespace kovar
