#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

namespace kovar {

class Camera;
class CameraController;
class CameraMeshMasker;
class CameraStack;
class CameraWiggler;
class PlayerCameraData;

/// The root of a player camera: the camera, its controller, its shot kick and its mesh masker, following one player's
/// camera data.
class PlayerCamera final : public Component {
public:
    // Template data.
    Handle<Camera> _camera;
    Handle<CameraController> _cameraCollision;
    Handle<CameraWiggler> _cameraWiggler;
    Handle<CameraMeshMasker> _meshMasker;

    Camera* camera() const { return _camera.Get(); }
    CameraController* cameraCollision() const { return _cameraCollision.Get(); }
    CameraWiggler* cameraWiggler() const { return _cameraWiggler.Get(); }

    PlayerCameraData* CameraData() const { return _cameraData.Get(); }
    void SetCameraData(PlayerCameraData* data);

private:
    Handle<PlayerCameraData> _cameraData;
};

/// Gives the player whom this peer controls his own camera while he is alive, and remembers where it last was.
class PlayerCameraController final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    // Template data.
    Template _cameraTemplate;
    Handle<PlayerCameraData> _playerCameraData;

    Handle<PlayerCamera> _playerCamera;
    Vec3 playerCameraLastPosition{};
    Quat playerCameraLastRotation{};

    /// The camera of a player camera template: a rig that the controller moves, and under it the camera, which the
    /// wiggler kicks.
    static void BuildCameraTemplate(SceneObject& root);

private:
    void Attached() override;
    void ControlGained() override;
    void Update() override;
    void OnDestroy() override;
    void CreateCamera();
    void RemoveCamera();

    Dependency<CameraStack> _cameraStack{this};
};

} // namespace kovar
