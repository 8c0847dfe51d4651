#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/weapon_def.h"

#include <optional>
#include <string>

namespace kovar {

class PlayerEntity;
class PlayerWeaponSlot;
class SphereCollider;
struct TutorialPlayerCommand;

/// Plays one sound at a time at its object: each new one cuts the one before.
class SingleVoiceSoundGroup final : public Component {
public:
    /// `sourcePosition` is not used: the sound plays where this object is.
    PlayingSound PlaySound(std::string_view sType, Vec3 sourcePosition = {}, float volumePercentage = 1,
                           std::optional<float> pitch = {}, float delaySoundTime = 0, std::string variationName = {},
                           std::optional<double> timeToSchedulePlay = {});

    PlayingSound theLatestSound;
};

/// Plays two sounds at its object with a pause between; a new pair cuts a pair that has not finished.
class SequenceSoundGroup final : public Component {
public:
    void Play(std::string firstSType, float pause, std::string secondSType);

    RoutineHandle routine;
};

/// The sounds of one weapon slot: its shots, its reloads and its equips, from its weapon's sound preset.
class WeaponSounds final : public Component, public Injectable {
public:
    // Template data.
    Handle<PlayerWeaponSlot> weapon;
    Handle<SingleVoiceSoundGroup> singleVoiceSoundGroup;
    Handle<SequenceSoundGroup> sequenceSoundGroup;

    void OnShoot(const TutorialPlayerCommand* command);
    void OnReload();
    void OnSwitch();

private:
    void Start() override;
    void OnDestroy() override;
    const WeaponAudioPresetDef* Preset();

    Dependency<DefDict<WeaponAudioPresetDef>> weaponSounds{this};
    bool _subscribed = false;
};

/// Receives the character's animation events and plays its steps and landings.
class PlayerFootstepEvents final : public Component {
public:
    Handle<SingleVoiceSoundGroup> singleVoice;
    float minDelayForFootstep = 0.15f;
    float lastStepTimestamp = 0;

    /// Listens to that animator's clip events.
    void Listen(Animator& animator);
    void OnFootStep();
    void OnJumpLand();

private:
    void Wake() override;
};

/// The zone in which others hear a player's steps, through which bots hear them: on while he walks on the ground
/// alive, half as wide crouching.
class PlayerFootstepsController final : public Component {
public:
    Handle<PlayerEntity> _playerEntity;
    Handle<SphereCollider> _collider;
    float _runSoundRadius = 8;
    float _crouchSoundRadius = 4;

private:
    void Update() override;
};

/// Plays `soundID` without a place, for buttons and animation events.
class SoundPlayer final : public Component {
public:
    std::string soundID;

    void Play() const { Audio::Play(soundID); }
};

/// A listening test of a rifle: a shot every `delay` seconds of real time, and a reload pair and three seconds' rest
/// after the first 31 shots and every 32 after them, for as long as it lives.
class SoundTest final : public Component {
public:
    // Scene data.
    Handle<SingleVoiceSoundGroup> singleVoiceSoundGroup;
    Handle<SequenceSoundGroup> sequenceSoundGroup;
    float delay = 0.2f;

private:
    void Start() override;
};

/// Sets an animator trigger each time it is enabled.
class SetAnimatorFlagOnStart final : public Component {
public:
    Handle<Animator> _animator;
    std::string _flagName;

private:
    void OnEnable() override {
        if (_animator) {
            _animator->SetTrigger(_flagName);
        }
    }
};

} // namespace kovar
