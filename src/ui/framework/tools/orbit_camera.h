#pragma once

#include "engine/scene/component.h"

namespace kovar {

class Camera;
class Light;

/// A camera that shows off a model: it drifts round the target, follows horizontal drags round it and vertical
/// drags up and down, flies to a focus point and back, and eases its field of view towards a chosen value. In photo
/// mode it neither drifts nor flies back. Angles are in degrees.
class vekCameraRotate final : public Component {
public:
    struct Constrain2 {
        float min = 0;
        float max = 0;
    };
    enum class FOV_MODE { DECAL, VISUAL_PART };

    /// Degrees a second.
    float floatingSpeed = 1;
    float mouseSensX = 15;
    float mouseSensY = 15;
    /// Bounds of the camera's height.
    Constrain2 verticalConstr{-100, 100};
    float decalFOV = 40;
    float visualPartFov = 40;
    /// The orbit's centre.
    Handle<SceneObject> car;
    bool isSetupCamera = false;
    Handle<Light> cameraLight;

    int moveDir = 1;
    bool isFloatAround = true;
    Handle<SceneObject> curFocus;
    Vec3 lastPos;
    Quat lastRot;
    bool isGetLastPos = false;
    float origFOV = 0;
    float defaultFloatingSpeed = 0;
    Vec2 lastMousePos;
    float FOVdestination = 0;
    bool isPhotoMode = false;

    void SetFocus(const Handle<SceneObject>& focus);
    void SetFloat(bool floating);
    void SetPhotoMode(bool photo);
    void SetFovDestination(float fov);
    void SetFOVMode(FOV_MODE mode);
    void ToggleLight(bool on);

private:
    void Start() override;
    void Update() override;
    Camera& Eye() const;
    void LookAtTarget();
    void Orbit(float degrees);
    bool Fly(Vec3 position, Quat rotation, float threshold, float t);
    bool FovStep(bool arrived, float t);
};

/// Remembers its camera's field of view and local orientation when it starts, and can put them back.
class CameraSettings final : public Component {
public:
    bool _isStaticCamera = false;

    bool IsStaticCamera() const { return _isStaticCamera; }
    void RestoreSettings();

private:
    void Start() override;

    Handle<Camera> _cam;
    float _fov = 0;
    Quat _rotation;
};

/// F1 goes back to the main menu, from any scene that carries it.
class BuildManager final : public Component {
private:
    void Update() override;
};

} // namespace kovar
