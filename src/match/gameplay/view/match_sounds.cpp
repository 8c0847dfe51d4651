/*
 * Turns weapon events, animation clip events and player state into sound. WeaponSounds looks up
 * the weapon's preset at each event and passes shots to a single-voice group and reloads to a
 * sequence group, while footsteps and landings share a single-voice group of their own.
 * PlayerFootstepsController plays nothing: it only switches and sizes a collider from the player's
 * state.
 */
#include "match/gameplay/view/match_sounds.h"

#include "engine/core/console.h"
#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/weapons/player_weapon_slot.h"

namespace kovar {

PlayingSound SingleVoiceSoundGroup::PlaySound(std::string_view sType, Vec3 /*sourcePosition*/, float volumePercentage,
                                              std::optional<float> pitch, float delaySoundTime,
                                              std::string variationName, std::optional<double> timeToSchedulePlay) {
    // The old sound is cut at the call itself, even when the new one has a delay or a scheduled
    // start.
    theLatestSound.Stop();
    theLatestSound = Audio::PlayAt(sType, Object().Position(),
                                   {.Volume = volumePercentage,
                                    .Pitch = pitch,
                                    .Delay = delaySoundTime,
                                    .Variation = std::move(variationName),
                                    .StartTime = timeToSchedulePlay});
    return theLatestSound;
}

void SequenceSoundGroup::Play(std::string firstSType, float pause, std::string secondSType) {
    // A routine stopped during its pause never reaches its second sound.
    routine.Stop();
    routine = StartRoutine([this, first = std::move(firstSType), pause, second = std::move(secondSType)]() -> Routine {
        co_await Audio::PlayOn(first, Object());
        co_await WaitSeconds{pause};
        co_await Audio::PlayOn(second, Object());
    });
}

void WeaponSounds::Start() {
    BuildUp();
    // Without a weapon at this point nothing is subscribed, and the flag tells OnDestroy whether
    // there is anything to undo.
    if (weapon && !_subscribed) {
        weapon->onFire.Subscribe(this, &WeaponSounds::OnShoot);
        weapon->onReloadStart.Subscribe(this, &WeaponSounds::OnReload);
        weapon->onEquipStart.Subscribe(this, &WeaponSounds::OnSwitch);
        _subscribed = true;
    }
}

void WeaponSounds::OnDestroy() {
    if (weapon && _subscribed) {
        weapon->onFire.Unsubscribe(this);
        weapon->onReloadStart.Unsubscribe(this);
        weapon->onEquipStart.Unsubscribe(this);
    }
}

// Looked up afresh for each sound, so a change of the slot's weapon needs no notice here. A
// missing weapon is silent, but a preset name that is not found logs an error each time.
const WeaponAudioPresetDef* WeaponSounds::Preset() {
    const WeaponDef* def = weapon ? weapon->WeaponDef() : nullptr;
    if (!def || !weaponSounds) {
        return nullptr;
    }
    const WeaponAudioPresetDef* preset = weaponSounds->Find(def->SoundPreset);
    if (!preset) {
        Console::Error("Can't find sound preset {}", def->SoundPreset);
    }
    return preset;
}

void WeaponSounds::OnShoot(const TutorialPlayerCommand* /*command*/) {
    if (const WeaponAudioPresetDef* preset = Preset(); preset && singleVoiceSoundGroup) {
        singleVoiceSoundGroup->PlaySound(preset->Shoot);
    }
}

void WeaponSounds::OnReload() {
    if (const WeaponAudioPresetDef* preset = Preset(); preset && sequenceSoundGroup) {
        sequenceSoundGroup->Play(preset->ClipOut, preset->ReloadingSoundPause, preset->ClipIn);
    }
}

void WeaponSounds::OnSwitch() {
    // An empty name means the weapon has no equip sound. This one bypasses the single-voice group,
    // so it does not cut a shot that is still sounding.
    if (const WeaponAudioPresetDef* preset = Preset(); preset && !preset->Equip.empty()) {
        Audio::PlayAt(preset->Equip, Object().Position());
    }
}

void PlayerFootstepEvents::Wake() {
    // A group set beforehand is kept. The event handlers use `singleVoice` without checking it, so
    // this has to run before the first clip event.
    if (!singleVoice) {
        singleVoice = Object().Add<SingleVoiceSoundGroup>();
    }
}

void PlayerFootstepEvents::Listen(Animator& animator) {
    animator.OnClipEvent("OnFootStep", this, [this] { OnFootStep(); });
    animator.OnClipEvent("OnJumpLand", this, [this] { OnJumpLand(); });
}

void PlayerFootstepEvents::OnFootStep() {
    const float now = Time::Now();
    // A dropped step does not move the timestamp: with a delay of 0.15, after a step at 1.00 one
    // at 1.10 is dropped and one at 1.16 plays.
    if (now - lastStepTimestamp <= minDelayForFootstep) {
        return;
    }
    singleVoice->PlaySound("pl_step1");
    lastStepTimestamp = now;
}

void PlayerFootstepEvents::OnJumpLand() {
    // Landings ignore the step delay and leave its timestamp alone, but they cut a step still
    // sounding in the shared voice.
    singleVoice->PlaySound("pl_jump2");
}

void PlayerFootstepsController::Update() {
    if (!_playerEntity || !_playerEntity->IsAttached() || !_collider) {
        return;
    }
    const ITutorialPlayerState& state = _playerEntity->State();
    const bool noisy =
        !state.Dead && state.Grounded && (std::abs(state.MoveX) > 0.05f || std::abs(state.MoveZ) > 0.05f);
    SceneObject& zone = _collider->Object();
    // What is switched is the collider's object, and only on a change, not every frame.
    if (noisy != zone.IsActiveSelf()) {
        zone.SetActive(noisy);
    }
    if (noisy) {
        const float radius = state.Crouch ? _crouchSoundRadius : _runSoundRadius;
        if (_collider->Radius() != radius) {
            _collider->SetRadius(radius);
        }
    }
}

void SoundTest::Start() {
    StartRoutine([this]() -> Routine {
        int shots = 0;
        co_await WaitRealSeconds{delay};
        while (true) {
            // The count is read before it is raised, so values 0 to 30 give 31 shots and 31 starts
            // the reload. The shot right after the rest follows the reset without being counted,
            // which makes later rounds 32.
            if (shots++ > 30) {
                shots = 0;
                if (sequenceSoundGroup) {
                    sequenceSoundGroup->Play("ak47_clipout", 0, "ak47_clipin");
                }
                co_await WaitRealSeconds{3};
            }
            if (singleVoiceSoundGroup) {
                singleVoiceSoundGroup->PlaySound("ak47_shoot");
            }
            co_await WaitRealSeconds{delay};
        }
    });
}

} // namespace kovar
