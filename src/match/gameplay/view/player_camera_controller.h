#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

namespace kovar {

class Camera;
class CameraController;
class CameraStack;
class PlayerCameraData;

/// The root of a player camera: the camera and its controller, following one player's camera data.
class PlayerCamera final : public Component {
public:
    // Template data.
    Handle<Camera> _camera;
    Handle<CameraController> _cameraCollision;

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

    /// The camera of a player camera template: a rig that the controller moves, with the camera on it.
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
