#pragma once

#include "foundation/injection/dependency.h"
#include "match/gameplay/view/simple_pid.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

namespace kovar {

class AimHelperPresetContainer;
class HUDData;
class PlayerAutoVerticalAim;
class PlayerWeaponKit;
class PlayerWeaponSlot;
struct AimHelperPreset;
struct WeaponDef;

/// Aim assistance on the local human's own device, on one axis of HUDData::Aim. Each frame, between the HUD and the
/// player's controller, while the auto-aim has an enemy in the weapon's assist cone, it scales the player's own aim by
/// the preset's sensitivity curve toward or away from the enemy and adds a correction toward him, limited per frame.
/// It leaves the aim alone while the HUD is hidden, so that a hidden HUD never turns the player.
class PlayerAimHelperBase : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    Handle<PlayerWeaponKit> _playerWeaponKit;
    Handle<PlayerAutoVerticalAim> playerAutoVerticalAim;
    SimplePID _aimingPid;
    bool _active = false;

    /// The one that the active weapon names; null without one.
    const AimHelperPreset* preset() const;
    PlayerWeaponSlot* _activeWeapon() const;

    /// The step of one frame of `dt` seconds.
    void Step(float dt);

protected:
    enum class Axis { Horizontal, Vertical };
    explicit PlayerAimHelperBase(Axis axis) : _axis(axis) {}

    const WeaponDef* ActiveDef() const;

private:
    // After the auto-aim has found this frame's target and before the controller reads the aim.
    int ExecutionOrder() const override { return -10; }
    void Wake() override { BuildUp(); }
    void ControlGained() override;
    void Update() override;

    Dependency<AimHelperPresetContainer> _presets{this};
    Dependency<HUDData> _hudData{this};
    Axis _axis;
};

/// Turns: HUDData::Aim x, by the weapon's AssistSettingPreset within its AimingAssistAngle.
class PlayerAimHelper final : public PlayerAimHelperBase {
public:
    PlayerAimHelper() : PlayerAimHelperBase(Axis::Horizontal) {}

    float SensitivityInAssistedMode() const;
};

/// Tilts: HUDData::Aim y, by the weapon's AssistSettingPresetVertical within its AimingAssistAngleVertical.
class PlayerAimHelperVertical final : public PlayerAimHelperBase {
public:
    PlayerAimHelperVertical() : PlayerAimHelperBase(Axis::Vertical) {}
};

} // namespace kovar
