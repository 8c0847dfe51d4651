/*
 * Components that set their object's transform as frames pass: one sizes a plane to a camera's
 * view, one copies another object's position, and one adds a small turn.
 */
#include "foundation/scene_helpers/transform_components.h"

#include "engine/core/console.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"

namespace kovar {

void CameraSizedPlane::Start() {
    if (!_camera && Object().Parent()) {
        _camera = Object().Parent()->GetComponent<Camera>();
    }
    if (!_camera) {
        Console::Error("CameraSizedPlane needs reference to Camera or be child of Camera");
        SetEnabled(false);
    }
}

void CameraSizedPlane::Update() {
    if (_camera) {
        const float distance = glm::distance(Object().Position(), _camera->Object().Position());
        // FieldOfView is the vertical angle in degrees. At distance 10 and 60 degrees the height
        // is about 11.5, and an aspect of 2 makes the width about 23.
        const float height = 2 * distance * std::tan(_camera->FieldOfView * 0.5f * DegToRad);
        Object().SetLocalScale({height * _camera->Aspect(), height, 1});
    }
}

void LinkTransform::SetTarget(Handle<SceneObject> target) {
    _target = std::move(target);
    Follow();
}

void LinkTransform::Follow() const {
    if (_target) {
        Object().SetPosition(_target->Position() + Offset);
        if (IsInheritRotation) {
            Object().SetRotation(_target->Rotation());
        }
    }
}

void SimpleRotateTransform::Update() {
    // A speed of 90 over 0.02 seconds adds 1.8 degrees. Normalizing keeps rounding errors from
    // building up over many frames.
    Object().SetLocalRotation(Normalized(Object().LocalRotation() * Euler(Speed * Time::Delta())));
}

} // namespace kovar
