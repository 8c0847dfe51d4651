/*
 * Drives a camera that either orbits a target or flies to a focus point. Update picks the mode
 * from isFloatAround and isSetupCamera: the focus branch saves the orbit pose and flies away, and
 * the orbit branch first flies back to that pose, then drifts or follows the pointer. The setters
 * only change flags and goals, which the next Update acts on. Two small components restore camera
 * settings and load the main menu on F1.
 */
#include "ui/framework/tools/orbit_camera.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "match/net/net_scenes.h"

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

/// Turns from one position vector towards the other while easing the length.
Vec3 SlerpVector(Vec3 from, Vec3 to, float t) {
    // Halfway from (10, 0, 0) to (0, 0, 10) this gives about (7.07, 0, 7.07), still 10 from the
    // origin, where a straight blend would cut in to 7.07. The arc runs round the world origin, as
    // the inputs are plain positions.
    t = std::clamp(t, 0.f, 1.f);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector of almost no length has no direction to turn, so the blend is straight.
    if (fromLength < 1e-6f || toLength < 1e-6f) {
        return Lerp(from, to, t);
    }
    const Vec3 a = from / fromLength;
    const Vec3 b = to / toLength;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f));
    Vec3 direction = b;
    if (angle > 1e-4f) {
        direction = (std::sin((1 - t) * angle) * a + std::sin(t * angle) * b) / std::sin(angle);
    }
    return direction * Lerp(fromLength, toLength, t);
}

} // namespace

Camera& vekCameraRotate::Eye() const {
    return *Object().GetComponent<Camera>();
}

void vekCameraRotate::Start() {
    const Handle<Camera> camera = Object().GetComponent<Camera>();
    origFOV = camera ? camera->FieldOfView : 60;
    FOVdestination = origFOV;
    LookAtTarget();
    lastMousePos = Input::MousePosition();
    defaultFloatingSpeed = floatingSpeed;
}

void vekCameraRotate::LookAtTarget() {
    if (car) {
        const Vec3 forward = car->Position() - Object().Position();
        if (glm::length(forward) > 1e-6f) {
            Object().SetRotation(LookRotation(forward));
        }
    }
}

void vekCameraRotate::Orbit(float degrees) {
    if (!car) {
        return;
    }
    const Quat turn = AngleAxis(degrees, Axis::Up);
    const Vec3 centre = car->Position();
    // Turning position and orientation together keeps the distance, the height and the target's
    // place in the picture.
    Object().SetPose(centre + turn * (Object().Position() - centre), turn * Object().Rotation());
}

bool vekCameraRotate::FovStep(bool arrived, float t) {
    if (!Object().GetComponent<Camera>()) {
        return arrived;
    }
    Camera& camera = Eye();
    // Covers a share of the remaining way each frame, 4% at 0.02 s, so it slows near the goal and
    // reaches it exactly only through the snap on arrival.
    camera.FieldOfView = Lerp(camera.FieldOfView, FOVdestination, std::min(2 * t, 1.f));
    if (arrived) {
        camera.FieldOfView = FOVdestination;
    }
    return arrived;
}

bool vekCameraRotate::Fly(Vec3 position, Quat rotation, float threshold, float t) {
    SceneObject& self = Object();
    self.SetPose(SlerpVector(self.Position(), position, 2 * t), Slerp(self.Rotation(), rotation, std::min(2 * t, 1.f)));
    const Handle<Camera> camera = self.GetComponent<Camera>();
    // The view must have widened to within one degree of its goal; one that is still too wide also
    // passes, and FovStep then snaps it. The rotation isn't tested.
    const bool arrived =
        glm::distance(self.Position(), position) <= threshold && (!camera || camera->FieldOfView >= FOVdestination - 1);
    return FovStep(arrived, t);
}

void vekCameraRotate::Update() {
    const float t = Time::Delta();
    const Vec2 pointer = Input::MousePosition();
    if (!isFloatAround || isSetupCamera) {
        if (Input::WentDown(KeyCode::MouseLeft)) {
            isFloatAround = true;
            FOVdestination = origFOV;
        }
        // Saved once per trip, so moving on to another focus still leads back to the pose the
        // orbit was left in.
        if (!isGetLastPos) {
            lastPos = Object().Position();
            lastRot = Object().Rotation();
            isGetLastPos = true;
        }
        if (curFocus) {
            Fly(curFocus->Position(), curFocus->Rotation(), 0.01f, t);
        }
    } else {
        // The way home comes before drift and drags, which wait until Fly reports arrival. Photo
        // mode skips it but keeps the saved pose.
        if (isGetLastPos && !isPhotoMode) {
            if (Fly(lastPos, lastRot, 0.01f, t)) {
                isGetLastPos = false;
            }
            return;
        }
        for (const Touch& touch : Input::Touches()) {
            if (touch.Phase == TouchPhase::Began) {
                // A new finger may land far from the last pointer position; without this the jump
                // would count as a drag.
                lastMousePos = pointer;
            }
        }
        if (Input::IsHeld(KeyCode::MouseLeft)) {
            const float dx = pointer.x - lastMousePos.x;
            const float dy = pointer.y - lastMousePos.y;
            if (dx != 0) {
                // The drift later goes on in the direction of the last drag.
                moveDir = dx < 0 ? -1 : 1;
            }
            Vec3 position = Object().Position();
            // Dragging up lowers the camera. With dy = 10, a sensitivity of 15 and a 0.02 s frame,
            // the blend is 0.3, so the height drops by 3 if the bounds allow it.
            const float target = std::clamp(position.y - dy, verticalConstr.min, verticalConstr.max);
            position.y = Lerp(position.y, target, std::min(mouseSensY * t, 1.f));
            Object().SetPosition(position);
            LookAtTarget();
            Orbit(dx * t * mouseSensX);
        } else {
            Orbit(floatingSpeed * static_cast<float>(moveDir) * t);
        }
        FovStep(false, t);
    }
    lastMousePos = pointer;
}

void vekCameraRotate::SetFocus(const Handle<SceneObject>& focus) {
    isFloatAround = false;
    curFocus = focus;
}

void vekCameraRotate::SetFloat(bool floating) {
    isFloatAround = floating;
    if (floating) {
        FOVdestination = origFOV;
    }
}

void vekCameraRotate::SetPhotoMode(bool photo) {
    isPhotoMode = photo;
    if (photo) {
        // Stops only the drift; drags still orbit. Leaving photo mode restores the speed saved in
        // Start, not one set since.
        floatingSpeed = 0;
    } else {
        isFloatAround = true;
        floatingSpeed = defaultFloatingSpeed;
        FOVdestination = origFOV;
    }
}

void vekCameraRotate::SetFovDestination(float fov) {
    FOVdestination = fov;
}

void vekCameraRotate::SetFOVMode(FOV_MODE mode) {
    FOVdestination = mode == FOV_MODE::DECAL ? decalFOV : visualPartFov;
}

void vekCameraRotate::ToggleLight(bool on) {
    if (cameraLight) {
        cameraLight->SetEnabled(on);
    }
}

void CameraSettings::Start() {
    _cam = Object().GetComponent<Camera>();
    _fov = _cam ? _cam->FieldOfView : 0;
    _rotation = Object().LocalRotation();
}

void CameraSettings::RestoreSettings() {
    // Without a camera _fov holds just a placeholder 0, so only the orientation is restored.
    if (_cam) {
        _cam->FieldOfView = _fov;
    }
    Object().SetLocalRotation(_rotation);
}

void BuildManager::Update() {
    if (Input::WentDown(KeyCode::F1)) {
        Scenes::Load(NetScenes::MainMenu);
    }
}

} // namespace kovar
