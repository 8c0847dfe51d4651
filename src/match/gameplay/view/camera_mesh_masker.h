#pragma once

#include "engine/scene/component.h"

namespace kovar {

class PlayerCameraData;

/// Keeps the followed player's head out of the camera when the camera comes too close to it, and hides his whole
/// model and his weapons while he looks through the scope.
class CameraMeshMasker final : public Component {
public:
    /// The head is hidden while the camera is closer than this to the head bone.
    float limitDistance = 0.5f;

    PlayerCameraData* CameraData() const { return cameraData.Get(); }
    /// Shows the head of the data followed before, and watches the new data's scope view.
    void SetCameraData(PlayerCameraData* data);
    void OnSnipeModeChanged(bool on);

    Handle<PlayerCameraData> cameraData;

private:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ShowHead();
    void Unbind();
};

} // namespace kovar
