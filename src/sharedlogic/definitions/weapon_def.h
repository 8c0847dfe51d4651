/*
 * Holds the rows of the weapon, weapon sound and sniping pages, which are filled from JSON and
 * written back through the fields each row lists. A weapon refers to its sounds and cameras by Id
 * only, so nothing here checks that the other row exists. The defaults apply to a row built in
 * code; an empty sheet cell is read as 0 or as an enumeration's first member instead, so an empty
 * KillReward gives 0 and not 300.
 */
#pragma once

#include "engine/io/record.h"

namespace kovar {

enum class WeaponType { Primary, Secondary, Grenade };
// Pistol has to stay first for empty cells to go on meaning it, even though WeaponDef itself
// starts out as Rifle.
enum class ShopCategory { Pistol, Shotgun, SMG, Rifle, Heavy, Machinegun, Equipment };
// The first two are spelt as the team tags that items carry; both has no tag of its own.
enum class ShopTeam { t, ct, both };
enum class SpecialMechanics { None, Sniping };

struct WeaponDef {
    std::string Id;
    /// Names the weapon on the match network: 1 to 511.
    int IdNumber = 0;
    // The type is qualified because the member takes the same name and hides it inside the struct.
    kovar::WeaponType WeaponType = kovar::WeaponType::Primary;
    std::string LocalizationKey;
    std::string Icon;

    // 60 divided by this is the seconds between bullets, so 600 gives 0.1; at the default 0 there
    // is no such interval.
    int BulletsPerMinute = 0;
    /// Of one bullet or pellet.
    std::uint8_t Damage = 0;
    float FirstShootDelay = 0;
    int ShotsPerBurst = 0;
    float DelayBetweenBursts = 0;
    int ClipCapacity = 0;
    float ReloadTime = 0;
    float EquipTime = 0;
    /// From here on a hit is scaled by DamageReductionCoeff, and is critical by the long-distance chance.
    float DamageReductionDistance = 0;
    // A factor and not a share taken off: 0.75 turns a hit of 40 into 30. A weapon whose damage
    // does not fall off needs 1, since 0 leaves nothing of a distant hit.
    float DamageReductionCoeff = 0;

    float AutoAimAngle = 0;
    float AutoAimAngleVertical = 0;
    /// The Id of a WeaponAudioPresetDef.
    std::string SoundPreset = "Default";
    std::string AssistSettingPreset = "Default";
    std::string AssistSettingPresetVertical = "Default";
    float AimingAssistAngle = 15;
    float AimingAssistAngleVertical = 15;
    float SensitivityInAssistedMode = 0.5f;
    /// Nearer than this the vertical auto-aim goes for the head.
    float PreferHeadDistance = 10;

    /// The Ids of CameraPresetDefs.
    std::string CameraPresetId;
    std::string CrouchCameraPresetId;
    // An Id like the two before it, though its name lacks the ending.
    std::string RunningCameraPreset;

    /// Pellets in a shot.
    int ShotgunFractions = 1;
    float DispersionAngleCrouch = 3;
    float DispersionAngleCrouchMovement = 7;
    float DispersionAngleStand = 7;
    float DispersionAngleRun = 12;
    // Taken as factors on the angle, the defaults turn a standing 7 into 0.7 for the first bullet
    // of a burst and 10.5 for the last.
    float DispersionCoeffForFirstInBurst = 0.1f;
    float DispersionCoeffForLastInBurst = 1.5f;
    // Chances are fractions of 1, so 0.2 is one hit in five. DamageReductionDistance is where the
    // short-distance chance gives way to the long one.
    float CritChanceShortDistance = 0.2f;
    float CritChanceLongDistance = 0.1f;
    float CritDamageCoeff = 2;

    std::string AnimationSetName = "Rifle";
    int KillReward = 300;
    kovar::ShopCategory ShopCategory = kovar::ShopCategory::Rifle;
    kovar::ShopTeam ShopTeam = kovar::ShopTeam::t;
    int PriceInBattle = 300;
    std::string CameraWigglePresetId;
    SpecialMechanics SpecialMechanic = SpecialMechanics::None;

    // A new field has to be added here as well as declared, or JSON neither fills it nor shows it.
    KOVAR_FIELDS(Id, IdNumber, WeaponType, LocalizationKey, Icon, BulletsPerMinute, Damage, FirstShootDelay,
                 ShotsPerBurst, DelayBetweenBursts, ClipCapacity, ReloadTime, EquipTime, DamageReductionDistance,
                 DamageReductionCoeff, AutoAimAngle, AutoAimAngleVertical, SoundPreset, AssistSettingPreset,
                 AssistSettingPresetVertical, AimingAssistAngle, AimingAssistAngleVertical, SensitivityInAssistedMode,
                 PreferHeadDistance, CameraPresetId, CrouchCameraPresetId, RunningCameraPreset, ShotgunFractions,
                 DispersionAngleCrouch, DispersionAngleCrouchMovement, DispersionAngleStand, DispersionAngleRun,
                 DispersionCoeffForFirstInBurst, DispersionCoeffForLastInBurst, CritChanceShortDistance,
                 CritChanceLongDistance, CritDamageCoeff, AnimationSetName, KillReward, ShopCategory, ShopTeam,
                 PriceInBattle, CameraWigglePresetId, SpecialMechanic)
};

/// The names of a weapon's sounds.
struct WeaponAudioPresetDef {
    // Matched by a weapon's SoundPreset, which starts out as "Default", so a row of that Id serves
    // weapons that name no other.
    std::string Id;
    std::string Shoot;
    std::string ClipOut;
    std::string ClipIn;
    std::string DryFire;
    std::string Equip;
    /// From ClipOut to ClipIn.
    float ReloadingSoundPause = 0;

    KOVAR_FIELDS(Id, Shoot, ClipOut, ClipIn, DryFire, Equip, ReloadingSoundPause)
};

/// A scoped weapon's firing profile; the fields mean what they do in WeaponDef. Updates carry it, but nothing reads it.
struct SnipeProfileDef {
    // Must be filled and unique even though the profile goes unread, because refilling the
    // dictionaries throws otherwise.
    std::string Id;
    std::string CameraPresetId;
    std::string CrouchCameraPresetId;
    std::string RunningCameraPreset;
    int BulletsPerMinute = 0;
    // One byte, so 255 is the most a row can hold.
    std::uint8_t Damage = 0;
    float FirstShootDelay = 0;
    int ShotsPerBurst = 0;
    int ShotgunFractions = 1;
    float DelayBetweenBursts = 0;
    float DamageReductionDistance = 0;
    float DamageReductionCoeff = 0;
    float PreferHeadDistance = 10;
    float SensitivityInAssistedMode = 0.5f;
    std::string AssistSettingPreset = "Default";
    float AimingAssistAngle = 15;
    std::string AssistSettingPresetVertical = "Default";
    float AimingAssistAngleVertical = 15;
    float AutoAimAngleVertical = 0;
    float AutoAimAngle = 0;
    float DispersionAngleCrouch = 3;
    float DispersionAngleCrouchMovement = 7;
    float DispersionAngleStand = 7;
    float DispersionAngleRun = 12;
    float DispersionCoeffForFirstInBurst = 0.1f;
    float DispersionCoeffForLastInBurst = 1.5f;
    float CritChanceShortDistance = 0.2f;
    float CritChanceLongDistance = 0.1f;
    float CritDamageCoeff = 2;
    int KillReward = 300;
    std::string CameraWigglePresetId;

    KOVAR_FIELDS(Id, CameraPresetId, CrouchCameraPresetId, RunningCameraPreset, BulletsPerMinute, Damage,
                 FirstShootDelay, ShotsPerBurst, ShotgunFractions, DelayBetweenBursts, DamageReductionDistance,
                 DamageReductionCoeff, PreferHeadDistance, SensitivityInAssistedMode, AssistSettingPreset,
                 AimingAssistAngle, AssistSettingPresetVertical, AimingAssistAngleVertical, AutoAimAngleVertical,
                 AutoAimAngle, DispersionAngleCrouch, DispersionAngleCrouchMovement, DispersionAngleStand,
                 DispersionAngleRun, DispersionCoeffForFirstInBurst, DispersionCoeffForLastInBurst,
                 CritChanceShortDistance, CritChanceLongDistance, CritDamageCoeff, KillReward, CameraWigglePresetId)
};

} // namespace kovar
