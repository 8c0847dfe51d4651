/*
 * Turns one player's networked state, weapon and surroundings into a camera pose, and picks the
 * point from which he is shown as a killer. PlayerCameraData reads the state and chooses a preset;
 * CameraController asks it for that preset in LateUpdate, blends towards it, casts a sphere for
 * walls and then moves its target transform. The distance reached is carried from frame to frame,
 * as is the blend. The killer camera choice is separate: it is refreshed on request by line of
 * sight and kept as an index.
 */
#include "match/gameplay/view/player_cameras.h"

#include "engine/core/console.h"
#include "engine/net/entity.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "foundation/layers.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/view/player_gun_weapon_view.h"
#include "match/gameplay/view/weapon_view.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "ui/match/hud_data.h"

#include <stdexcept>

namespace kovar {
namespace {

// Degrees to either side. It bounds the camera's tilt and scales its lift, while the wall probe
// uses the unbounded pitch.
constexpr float MaxPitch = 25;

// Null when the root object has no entity, so callers need an answer for a player without state.
std::shared_ptr<ITutorialPlayerState> StateOf(const SceneObject& object) {
    const Handle<net::Entity> entity = object.Root().GetComponent<net::Entity>();
    return entity ? entity->SharedState<ITutorialPlayerState>() : nullptr;
}

} // namespace

Vec3 PlayerCameraData::Position() const {
    return Object().Root().Position();
}

float PlayerCameraData::Pitch() const {
    const auto state = StateOf(Object());
    return state ? static_cast<float>(state->Pitch) : 0;
}

Quat PlayerCameraData::Rotation() const {
    const auto state = StateOf(Object());
    return state && state->Dead ? _lastAliveRotation : Object().Root().Rotation();
}

const WeaponDef* PlayerCameraData::GetWeaponDef() const {
    PlayerWeaponSlot* slot = _playerWeaponKit ? _playerWeaponKit->activeWeapon() : nullptr;
    return slot ? slot->WeaponDef() : nullptr;
}

Vec3 PlayerCameraData::FireSourcePoint() const {
    PlayerWeaponSlot* slot = _playerWeaponKit ? _playerWeaponKit->activeWeapon() : nullptr;
    return slot && slot->FireSourcePoint ? slot->FireSourcePoint->Position() : Position();
}

// Called from both Update and CameraPreset, because a camera may ask for a preset before this
// component's first update.
void PlayerCameraData::Inject() {
    if (!_injected) {
        BuildUp();
        _injected = true;
    }
}

// The cases fall through in order: a crouching player whose weapon has no crouching preset gets
// the standing one if he is still, otherwise the running one. A still player without a standing
// preset also gets the running one. The result is null when "Default" itself is missing.
const CameraPresetDef* PlayerCameraData::CameraPreset() {
    Inject();
    if (!_cameraPresets) {
        return nullptr;
    }
    const WeaponDef* weapon = GetWeaponDef();
    const CameraPresetDef* fallback = _cameraPresets->Find("Default");
    if (!weapon) {
        return fallback;
    }
    const auto state = StateOf(Object());
    const bool crouch = state && state->Crouch;
    const bool still = !state || (std::abs(state->MoveX) < 1e-3f && std::abs(state->MoveZ) < 1e-3f);
    if (const CameraPresetDef* preset = _cameraPresets->Find(weapon->CrouchCameraPresetId); crouch && preset) {
        return preset;
    }
    if (const CameraPresetDef* preset = _cameraPresets->Find(weapon->CameraPresetId); still && preset) {
        return preset;
    }
    if (const CameraPresetDef* preset = _cameraPresets->Find(weapon->RunningCameraPreset)) {
        return preset;
    }
    return fallback;
}

void PlayerCameraData::SetInSnipeMode(bool on) {
    if (on != _isInSnipeMode) {
        // Raised on a change alone, though Update calls this every frame. Listeners get the new
        // value as the argument while IsInSnipeMode still returns the old one.
        onSnipeModeChanged.Raise(on);
        Console::Warning("PlayerCameraData.IsInSnipeMode is set to: {}", on);
    }
    _isInSnipeMode = on;
}

std::array<Handle<SceneObject>, 6> PlayerCameraData::Meshes() const {
    std::array<Handle<SceneObject>, 6> meshes{_headMesh, _torsoMesh, _legMesh, _bombMesh, {}, {}};
    if (!_playerWeaponKit) {
        return meshes;
    }
    // The mesh under the model's root: the character shows and hides the root as the gun in hand changes.
    const auto modelOf = [](PlayerWeaponSlot* slot) {
        const auto gun = slot ? dynamic_cast<PlayerGunWeaponView*>(slot->weaponView.Get()) : nullptr;
        if (!gun || !slot->WeaponDef() || !gun->view) {
            return Handle<SceneObject>();
        }
        // A model without a "Model" child is represented by its whole view object.
        const Handle<SceneObject> mesh = gun->view->Object().FindChild("Model");
        return mesh ? mesh : Handle<SceneObject>(gun->view->Object());
    };
    meshes[4] = modelOf(_playerWeaponKit->primaryWeapon());
    meshes[5] = modelOf(_playerWeaponKit->secondaryWeapon());
    return meshes;
}

// Runs once, from Start or from the first look, whichever comes first. Points added to
// killerCameras afterwards get no state.
void PlayerCameraData::MakeKillerCamerasStates() {
    if (_statesMade) {
        return;
    }
    _statesMade = true;
    killerCamerasStates.clear();
    for (const Handle<SceneObject>& point : killerCameras) {
        killerCamerasStates.push_back({.camera = point});
    }
}

void PlayerCameraData::Start() {
    MakeKillerCamerasStates();
}

void PlayerCameraData::UpdateKillerCamerasStates() {
    MakeKillerCamerasStates();
    if (killerCamerasStates.empty()) {
        return;
    }
    for (CameraState& state : killerCamerasStates) {
        // A state without a point, or a missing focus point, counts as not blocked.
        state.viewIsBlocked =
            state.camera && killerCameraFoqusPoint &&
            Physics::Linecast(state.camera->Position(), killerCameraFoqusPoint->Position(), killerCameraRaycastMask)
                .has_value();
    }
    // Keeping a choice that still has a clear view stops the picture from jumping between points
    // on every look.
    if (_prefferedKillerCamera >= 0 &&
        !killerCamerasStates[static_cast<std::size_t>(_prefferedKillerCamera)].viewIsBlocked) {
        return;
    }
    // Holds indices, not states: with the first of three points blocked, the draw is between 1 and
    // 2.
    std::vector<int> clear;
    for (std::size_t i = 0; i < killerCamerasStates.size(); ++i) {
        if (!killerCamerasStates[i].viewIsBlocked) {
            clear.push_back(static_cast<int>(i));
        }
    }
    if (!clear.empty()) {
        _prefferedKillerCamera = GlobalRandom().Pick(clear);
    } else if (_prefferedKillerCamera < 0) {
        _prefferedKillerCamera = GlobalRandom().RangeInt(0, static_cast<int>(killerCamerasStates.size()));
    }
}

Handle<SceneObject> PlayerCameraData::PrefferedKillerCamera() {
    UpdateKillerCamerasStates();
    const CameraState* chosen = prefferedKillerCamera();
    return chosen ? chosen->camera : Handle<SceneObject>();
}

void PlayerCameraData::SetPrefferedKillerCamera(Handle<SceneObject> camera) {
    if (camera) {
        throw std::logic_error("YOU ARE NOT SUPPOSED TO MANUALY SET PREFFERED CAMERA");
    }
    // The next call of PrefferedKillerCamera draws afresh.
    _prefferedKillerCamera = -1;
}

const PlayerCameraData::CameraState* PlayerCameraData::prefferedKillerCamera() const {
    return _prefferedKillerCamera >= 0 ? &killerCamerasStates[static_cast<std::size_t>(_prefferedKillerCamera)]
                                       : nullptr;
}

void PlayerCameraData::Update() {
    const auto state = StateOf(Object());
    Inject();
    if (NetHeadlessUtils::IsDedicatedServer()) {
        LeavePass(ComponentPass::Update); // nobody looks through a dedicated server's cameras
        return;
    }
    // Death ends the scope view whatever the HUD says, and leaves the recorded rotation frozen. A
    // player without state counts as alive.
    if (state && state->Dead) {
        SetInSnipeMode(false);
    } else {
        _lastAliveRotation = Object().Rotation();
        SetInSnipeMode(_HUDData && _HUDData->IsSniping);
    }
}

const CameraPresetDef& CameraController::CameraPreset() {
    const CameraPresetDef* target = cameraData ? cameraData->CameraPreset() : nullptr;
    if (!target) {
        // Without a target the last blend stays in force; before any blend that is the shoulder
        // preset.
        return _interpolatedCameraPreset;
    }
    const float now = Time::Now();
    if (target != CurrentCameraPreset) {
        // The blend starts from the present mixture, not from the previous target, so a change in
        // the middle of a blend causes no jump. The copy must come before the mixing below
        // overwrites it.
        _interpolatedCameraPreset.CopyTo(LastUsedCameraPreset);
        CurrentCameraPreset = target;
        _interpolationStartTimestamp = now;
        // Going from distance 3 to 6 and from offset 0 to 0.6 takes 3.6 / 6 = 0.6 seconds. Presets
        // that differ in neither value give a time of 0, and the new one then applies at once.
        _interpolationTime = (std::abs(target->MaxDistance - _interpolatedCameraPreset.MaxDistance) +
                              std::abs(target->HorizontalOffset - _interpolatedCameraPreset.HorizontalOffset)) /
                             _interpolationSpeed;
    }
    const double c =
        _interpolationTime > 0 ? std::clamp((now - _interpolationStartTimestamp) / _interpolationTime, 0.f, 1.f) : 1;
    // With these neighbours the curve is 0.5c + 1.5c² - c³: a quarter of the time gives about 0.2,
    // half gives 0.5.
    const auto k = static_cast<float>(CubicInterpolate(0, 0, 1, 1, c));
    const CameraPresetDef& from = LastUsedCameraPreset;
    const CameraPresetDef& to = *target;
    const auto mix = [k](float a, float b) { return a + (b - a) * k; };
    CameraPresetDef& blended = _interpolatedCameraPreset;
    blended.AngleInterpolationSpeed = mix(from.AngleInterpolationSpeed, to.AngleInterpolationSpeed);
    blended.CameraAngleFPV = mix(from.CameraAngleFPV, to.CameraAngleFPV);
    blended.CameraAngleTPV = mix(from.CameraAngleTPV, to.CameraAngleTPV);
    blended.FieldOfView = mix(from.FieldOfView, to.FieldOfView);
    blended.FieldOfViewSnipe = mix(from.FieldOfViewSnipe, to.FieldOfViewSnipe);
    blended.HorizontalOffset = mix(from.HorizontalOffset, to.HorizontalOffset);
    blended.MaxDistance = mix(from.MaxDistance, to.MaxDistance);
    blended.RaycastAngle = mix(from.RaycastAngle, to.RaycastAngle);
    blended.VerticalOffset = mix(from.VerticalOffset, to.VerticalOffset);
    return blended;
}

double CameraController::CubicInterpolate(double y0, double y1, double y2, double y3, double mu) {
    return y1 + 0.5 * mu * (y2 - y0) + mu * mu * (y0 - 2.5 * y1 + 2 * y2 - 0.5 * y3) +
           mu * mu * mu * (-0.5 * y0 + 1.5 * y1 - 1.5 * y2 + 0.5 * y3);
}

// The direction may have any length but zero. With a reach of 3, a hit at 1.8 gives 1.8 and a hit
// at 5 gives 3.
float CameraController::ClearReach(Vec3 pivot, Vec3 direction, float reach, float radius, LayerMask layers) {
    const auto hit = Physics::SphereCast({pivot, glm::normalize(direction)}, radius, Physics::Unlimited, layers);
    return hit ? std::min(reach, hit->Distance) : reach;
}

void CameraController::LateUpdate() {
    Place(Time::Delta());
}

void CameraController::Place(float deltaTime) {
    if (ManualUpdate || !cameraData || !targetTransform) {
        return;
    }
    const CameraPresetDef& preset = CameraPreset();
    const PlayerCameraData& data = *cameraData;
    const float distance = preset.MaxDistance;
    // The default angle of -15 makes a yaw of 165 degrees, which is backwards and 15 degrees to
    // the side.
    const Vec3 probe =
        data.Rotation() * Euler(preset.RaycastAngle + data.Pitch(), _spherecastAngle + 180, 0) * Vec3(0, 0, 1);
    if (camera) {
        camera->FieldOfView = data.IsInSnipeMode() ? preset.FieldOfViewSnipe : preset.FieldOfView;
    }
    const Vec3 pivot = data.Position() + Vec3(0, preset.VerticalOffset, 0);
    const float step = _distanceChangeSpeed * deltaTime;
    // The change is limited both ways: at 3.5 per second, a frame of 0.02 seconds moves the reach
    // by at most 0.07, from 1.8 to 1.87. The wall test has to follow this limit, so that a wall
    // shortens the reach at once.
    float reach = _prevFrameDistance + std::clamp(distance - _prevFrameDistance, -step, step);
    // The followed player's own capsule is no wall.
    reach = ClearReach(pivot, probe, reach, _radius, LayerMask::All().Without(Layers::Player));
    const Vec3 point = pivot + glm::normalize(probe) * reach;
    spherecastHitPoint = point;
    const float pitch = std::clamp(data.Pitch(), -MaxPitch, MaxPitch);
    const SceneObject& player = data.Object().Root();
    // Heights are left out here and in the subtractions below, so the height of the camera above
    // the player does not tilt the look. Pitch is added separately at the end.
    const Vec3 ground(data.Position().x, 0, data.Position().z);
    Vec3 look;
    if (data.IsInSnipeMode()) {
        const Vec3 source = data.FireSourcePoint();
        targetTransform->SetPosition(source);
        look = ground + player.Forward() * 10.f - Vec3(source.x, 0, source.z);
    } else {
        // The camera turns towards a point 10 ahead of the player, shifted sideways by the
        // preset's offset, instead of copying his heading.
        look = ground + player.Forward() * 10.f + player.Right() * preset.HorizontalOffset - Vec3(point.x, 0, point.z);
        // The lift fades as a wall pulls the camera in: with a preset distance of 3, a reach of
        // 1.75 gives (1.75 - 0.5) / 2.5 = 0.5, half the lift. The test on distance also avoids
        // dividing by zero. A pitch of 0 reads the curve at 0.5.
        const float lift = distance > 0.5f ? std::clamp((reach - 0.5f) / (distance - 0.5f), 0.f, 1.f) : 0.f;
        targetTransform->SetPosition(
            point + Vec3(0, lift * _pitchToVerticalCameraPosOffset.Evaluate((pitch / MaxPitch + 1) * 0.5f), 0));
    }
    // A vector of almost no length cannot be normalized, so the previous rotation stays.
    if (glm::length(look) > 1e-4f) {
        targetTransform->SetRotation(LookRotation(glm::normalize(look)) * Euler(pitch, 0, 0));
    }
    // Stored in scope view too, so the camera returns at the distance tracked meanwhile.
    _prevFrameDistance = reach;
}

} // namespace kovar
