#pragma once

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/camera_defs.h"
#include "sharedlogic/definitions/def_dict.h"

#include <array>
#include <functional>
#include <vector>

namespace kovar {

class Camera;
class HUDData;
class PlayerWeaponKit;
struct WeaponDef;

/// What a camera needs to know about one player: where he stands and looks, which camera preset fits his weapon
/// and stance, which of his models to hide when a camera comes close, and the fixed points around him from which he
/// is shown as the killer.
class PlayerCameraData final : public Component, public Injectable {
public:
    /// One killer camera point, and whether something stood between it and the focus point at the last look.
    struct CameraState {
        Handle<SceneObject> camera;
        bool viewIsBlocked = false;
    };

    // Template data.
    Handle<PlayerWeaponKit> _playerWeaponKit;
    Handle<SceneObject> _headMesh;
    Handle<SceneObject> _torsoMesh;
    Handle<SceneObject> _legMesh;
    Handle<SceneObject> _bombMesh;
    Handle<SceneObject> _headBone;
    /// At least one.
    std::vector<Handle<SceneObject>> killerCameras;
    Handle<SceneObject> killerCameraFoqusPoint;
    /// What blocks a killer camera's view.
    LayerMask killerCameraRaycastMask = LayerMask::All();
    float snipeFOV = 30;

    /// One a killer camera point, in their order; made when the component starts.
    std::vector<CameraState> killerCamerasStates;

    /// Called with the new value whenever the scope view turns on or off.
    Event<bool> onSnipeModeChanged;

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

    Handle<SceneObject> HeadMesh() const { return _headMesh; }
    Handle<SceneObject> HeadBone() const { return _headBone; }
    Handle<SceneObject> KillerCameraFoqusPoint() const { return killerCameraFoqusPoint; }
    /// Head, torso, legs and bomb, then the meshes of the models that the primary and the secondary slot show; any
    /// may be none.
    std::array<Handle<SceneObject>, 6> Meshes() const;

    /// Looks again which killer cameras see the focus point. A chosen camera that still sees it stays; otherwise one
    /// that sees it is drawn at random; when none does, a chosen camera stays, and without one any is drawn.
    void UpdateKillerCamerasStates();
    /// The chosen killer camera point after a fresh look, or none when there are no points.
    Handle<SceneObject> PrefferedKillerCamera();
    /// Only none may be set, which clears the choice; anything else throws std::logic_error.
    void SetPrefferedKillerCamera(Handle<SceneObject> camera);
    /// The chosen state, without a fresh look; none before the first look.
    const CameraState* prefferedKillerCamera() const;

private:
    void Start() override;
    void Update() override;
    void MakeKillerCamerasStates();

    void Inject();

    Dependency<DefDict<CameraPresetDef>> _cameraPresets{this};
    /// The local player's: every living player's data takes its scope flag, and a camera uses that of the one it
    /// follows.
    Dependency<HUDData> _HUDData{this};
    bool _injected = false;
    Quat _lastAliveRotation;
    bool _isInSnipeMode = false;
    bool _statesMade = false;
    /// Index into killerCamerasStates, or -1.
    int _prefferedKillerCamera = -1;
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
    /// The Catmull-Rom cubic through y1 (at mu 0) and y2 (at mu 1), shaped by its neighbours y0 and y3. A blend eases
    /// along it from 0 to 1 with (0, 0, 1, 1).
    static double CubicInterpolate(double y0, double y1, double y2, double y3, double mu);
    /// How far a camera of `radius` goes from `pivot` along `direction`, up to `reach`, before something on `layers`
    /// is in its way. The cast starts at the pivot, so a wall that the wanted point lies in or behind is found.
    static float ClearReach(Vec3 pivot, Vec3 direction, float reach, float radius, LayerMask layers);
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

    /// Metres of distance and sideways offset that a blend covers in a second.
    static constexpr float _interpolationSpeed = 6;

    CameraPresetDef _interpolatedCameraPreset = ShoulderPreset("Interpolated");
    float _interpolationTime = 0.25f;
    float _interpolationStartTimestamp = 0;
    float _prevFrameDistance = 3;
};

} // namespace kovar
