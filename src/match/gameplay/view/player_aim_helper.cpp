/*
 * Adjusts the player's aim in HUDData in place, one axis per instance, from the angle offset that
 * the auto-aim component has found. Step turns the offset into a PID correction capped per frame,
 * and scales the player's own input by a curve chosen by whether it moves toward the target.
 * Weapon and preset are read anew on every step.
 */
#include "match/gameplay/view/player_aim_helper.h"

#include "engine/scene/time.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/view/aim_helper_preset.h"
#include "match/gameplay/view/player_auto_vertical_aim.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "ui/match/hud_data.h"

#include <algorithm>
#include <cmath>

namespace kovar {
namespace {

/// Below this the auto-aim has no enemy in the cone.
constexpr float NoOffset = 1e-5f;

} // namespace

PlayerWeaponSlot* PlayerAimHelperBase::_activeWeapon() const {
    return _playerWeaponKit ? _playerWeaponKit->activeWeapon() : nullptr;
}

const WeaponDef* PlayerAimHelperBase::ActiveDef() const {
    PlayerWeaponSlot* slot = _activeWeapon();
    return slot ? slot->WeaponDef() : nullptr;
}

const AimHelperPreset* PlayerAimHelperBase::preset() const {
    const WeaponDef* def = ActiveDef();
    if (!def || !_presets) {
        return nullptr;
    }
    return _presets->Find(_axis == Axis::Horizontal ? def->AssistSettingPreset : def->AssistSettingPresetVertical);
}

float PlayerAimHelper::SensitivityInAssistedMode() const {
    const WeaponDef* def = ActiveDef();
    return def ? def->SensitivityInAssistedMode : 0;
}

void PlayerAimHelperBase::ControlGained() {
    const Handle<net::Entity> entity = FindEntity();
    // Decided when control is gained; for an entity that is not the local player Step then returns
    // at once.
    _active = entity && EntityUtils::IsLocalPlayer(*entity);
}

void PlayerAimHelperBase::Update() {
    Step(Time::Delta());
}

void PlayerAimHelperBase::Step(float dt) {
    if (!_active || !_hudData || !_hudData->HudShown || !playerAutoVerticalAim || dt <= 0 || State().Dead.Get() ||
        !_activeWeapon()) {
        return;
    }
    const bool horizontal = _axis == Axis::Horizontal;
    const float offset = horizontal ? playerAutoVerticalAim->YawAngleOffset : playerAutoVerticalAim->PitchAngleOffset;
    const WeaponDef* def = ActiveDef();
    const AimHelperPreset* tuning = preset();
    // The auto-aim writes an offset of zero when it has no target. On such frames the input stays
    // unscaled and the PID is not stepped.
    if (std::abs(offset) < NoOffset || !def || !tuning) {
        return;
    }
    _aimingPid.Kd = tuning->Kd;
    _aimingPid.Ki = tuning->Ki;
    _aimingPid.Kp = tuning->Kp;
    float correction = _aimingPid.Update(offset, dt);
    const float cone = horizontal ? def->AimingAssistAngle : def->AimingAssistAngleVertical;
    // The share of the cone between aim and target: 3 degrees off in a cone of 12 gives 0.25. A
    // weapon without a cone reads the curves at their far end.
    const float t = cone > 0 ? std::clamp(std::abs(offset) / cone, 0.0f, 1.0f) : 1.0f;
    // A curve value of 2, a coefficient of 10 and a dt of 0.02 allow 0.4 per frame. The absolute
    // value keeps the clamp's lower bound from exceeding its upper one.
    const float limit = std::abs(tuning->assistSpeedCurve.Evaluate(t) * tuning->assistSpeedCurveCoeff * dt);
    correction = std::clamp(correction, -limit, limit);
    Vec2& aim = _hudData->Aim;
    float& own = horizontal ? aim.x : aim.y;
    // No input at all counts as toward a target on the positive side.
    const bool toward = (own >= 0) == (offset >= 0);
    const float k =
        toward ? tuning->sensitivityCurveToTarget.Evaluate(t) : tuning->sensitivityCurveFromTarget.Evaluate(t);
    // Only the player's input is scaled, so the correction pulls even when there is none.
    own = correction + k * own;
}

} // namespace kovar
