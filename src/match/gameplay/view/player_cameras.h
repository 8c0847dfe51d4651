#pragma once

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/camera_defs.h"
#include "sharedlogic/definitions/def_dict.h"

#include <functional>

namespace kovar {

class Camera;
class PlayerWeaponKit;
struct WeaponDef;

/// What a camera needs to know about one player: where he stands and looks, and which camera preset fits his weapon
/// and stance.
class PlayerCameraData final : public Component, public Injectable {
public:
    // Template data.
    Handle<PlayerWeaponKit> _playerWeaponKit;
    Handle<SceneObject> _headMesh;
    Handle<SceneObject> _headBone;

    /// Called with the new value whenever the scope view turns on or off.
    std::function<void(bool)> onSnipeModeChanged = [](bool) {};

    Vec3 Position() const;
    float Pitch() const;
    /// While dead, the rotation of the last living frame.
    Quat Rotation() const;
    const WeaponDef* GetWeaponDef() const;
    /// "Default" without a weapon; the weapon's crouching preset when crouching, its standing one when still, its
    /// running one when moving, each only where the definitions have it.
    const CameraPresetDef* CameraPreset();
    /// Where the active weapon fires from: the scope view's eye.
    Vec3 FireSourcePoint() const;

    bool IsInSnipeMode() const { return _isInSnipeMode; }
    void SetInSnipeMode(bool on);

private:
    void Update() override;

    Dependency<DefDict<CameraPresetDef>> _cameraPresets{this};
    bool _injected = false;
    Quat _lastAliveRotation;
    bool _isInSnipeMode = false;
};

/// Places the camera over the player's right shoulder at the current preset's distance, pulled in at once when a
/// wall is in the way and let out slowly, lifted as the view pitches up, and in scope view at the weapon's fire
/// source. A change of preset is blended along a cubic.
class CameraController final : public Component {
public:
    // Template data.
    Handle<PlayerCameraData> cameraData;
    Handle<SceneObject> targetTransform;
    Handle<Camera> camera;
    /// Camera lift by view pitch, over 0 (looking down) to 1 (looking up).
    Curve _pitchToVerticalCameraPosOffset = Curve{{0, 0}, {0.5f, 0.15f}, {1, 0.6f}};
    float _spherecastAngle = -15;
    float _radius = 0.4f;
    float _distanceChangeSpeed = 3.5f;
    bool ManualUpdate = false;

    /// The blended preset.
    const CameraPresetDef& CameraPreset();
    void Place(float deltaTime);

    const CameraPresetDef* CurrentCameraPreset = nullptr;
    /// Over the shoulder at first, not high above: the definitions' own defaults are far too high for that.
    CameraPresetDef LastUsedCameraPreset = ShoulderPreset("LastUsed");
    Vec3 spherecastHitPoint{};

private:
    void LateUpdate() override;

    static CameraPresetDef ShoulderPreset(std::string id) {
        CameraPresetDef preset{.Id = std::move(id)};
        preset.MaxDistance = 3;
        preset.VerticalOffset = 1.7f;
        preset.RaycastAngle = 0;
        return preset;
    }

    CameraPresetDef _interpolatedCameraPreset = ShoulderPreset("Interpolated");
    float _interpolationTime = 0.25f;
    float _interpolationStartTimestamp = 0;
    float _prevFrameDistance = 3;
};

} // namespace kovar
