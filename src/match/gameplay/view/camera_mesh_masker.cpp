/*
 * Switches the meshes of the followed player on and off for the camera on this object.
 * SetCameraData moves the subscription from the old data to the new; from then on scope changes
 * arrive as events, while LateUpdate measures the distance to the head bone outside the scope
 * view.
 */
#include "match/gameplay/view/camera_mesh_masker.h"

#include "engine/core/console.h"
#include "match/gameplay/view/player_cameras.h"

namespace kovar {

void CameraMeshMasker::SetCameraData(PlayerCameraData* data) {
    // Must come before the assignment, while cameraData still names the data to unsubscribe from.
    Unbind();
    cameraData = data ? Handle<PlayerCameraData>(*data) : Handle<PlayerCameraData>();
    if (cameraData) {
        cameraData->onSnipeModeChanged.Subscribe(this, &CameraMeshMasker::OnSnipeModeChanged);
    }
    Console::Warning("CameraData is set");
}

void CameraMeshMasker::Unbind() {
    if (!cameraData) {
        return;
    }
    ShowHead();
    cameraData->onSnipeModeChanged.Unsubscribe(this);
}

void CameraMeshMasker::ShowHead() {
    if (cameraData && cameraData->HeadMesh()) {
        cameraData->HeadMesh()->SetActive(true);
    }
}

void CameraMeshMasker::OnSnipeModeChanged(bool on) {
    Console::Warning("Calling CameraMeshMasker.OnSnipeModeChanged()");
    if (!cameraData) {
        return;
    }
    for (const Handle<SceneObject>& mesh : cameraData->Meshes()) {
        if (mesh) {
            mesh->SetActive(!on);
        }
    }
}

// After the camera has been placed, so that the head is judged where the frame sees it.
void CameraMeshMasker::LateUpdate() {
    // In the scope view the distance test could switch the hidden head back on.
    if (!cameraData || cameraData->IsInSnipeMode()) {
        return;
    }
    const Handle<SceneObject> head = cameraData->HeadMesh();
    const Handle<SceneObject> bone = cameraData->HeadBone();
    if (head && bone) {
        const Vec3 offset = Object().Position() - bone->Position();
        // Squares are compared to spare the root: at the default limit, a distance of exactly 0.5
        // asks whether 0.25 > 0.25, which is false, so the head is hidden.
        head->SetActive(glm::dot(offset, offset) > limitDistance * limitDistance);
    }
}

void CameraMeshMasker::OnDisable() {
    // A head hidden by the last LateUpdate would otherwise stay hidden while this component is
    // off.
    ShowHead();
}

void CameraMeshMasker::OnDestroy() {
    Unbind();
}

} // namespace kovar
