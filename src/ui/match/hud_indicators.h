#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "ui/framework/tween_wrappers.h"

#include <optional>

namespace kovar {

class HUDData;
class ImageView;
class SignalBus;
struct BombDefusingProgressSignal;
struct BombPlantingProgressSignal;
struct DamageEvent;
struct DefusingAborted;
struct DefusingFinished;
struct DefusingStarted;
struct PlantingAborted;
struct PlantingFinished;
struct PlantingStarted;

/// A fill bar shown only while the active weapon reloads.
class ReloadingProgressbar final : public Component, public Injectable {
public:
    Handle<ImageView> _progressbar;

private:
    void Start() override;
    void OnDestroy() override;
    void OnReload(const float& progress);

    Dependency<HUDData> _hudData{this};
};

/// A fill shown only while the active weapon's first-shot delay runs.
class ChargeWeaponIndicator final : public Component, public Injectable {
public:
    Handle<ImageView> _image;

private:
    void Start() override;
    void OnDestroy() override;
    void OnCharge(const float& progress);

    Dependency<HUDData> _hudData{this};
};

/// A fill bar shown while the local player plants the bomb.
class PlantingProgressbar final : public Component, public Injectable {
public:
    Handle<ImageView> _progressbar;

private:
    void Start() override;
    void OnDestroy() override;
    void OnProgress(const BombPlantingProgressSignal& signal);
    void OnStarted(const PlantingStarted& event);
    void OnAborted(const PlantingAborted& event);
    void OnFinished(const PlantingFinished& event);

    Dependency<SignalBus> _signalBus{this};
};

/// A fill bar shown while the local player defuses the bomb.
class DefusingProgressbar final : public Component, public Injectable {
public:
    Handle<ImageView> _progressbar;

private:
    void Start() override;
    void OnDestroy() override;
    void OnProgress(const BombDefusingProgressSignal& signal);
    void OnStarted(const DefusingStarted& event);
    void OnAborted(const DefusingAborted& event);
    void OnFinished(const DefusingFinished& event);

    Dependency<SignalBus> _signalBus{this};
};

/// An arrow that points, as seen from above and relative to the local player's facing, towards whoever hurt him last,
/// and flashes at each hit.
class DamageSourceIndicator final : public Component, public Injectable {
public:
    Handle<SceneObject> arrowRect;
    Handle<ImageView> arrowImage;
    float fadeInDuration = 0.5f;
    float fadeOutDuration = 1;
    Vec3 lastDamagePosition{};

    /// Degrees, positive towards the left: from `forward` to `towards`, both on the ground.
    static float AngleTo(Vec3 forward, Vec3 towards);

private:
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnDamage(const DamageEvent& event);

    Dependency<SignalBus> signalBus{this};
    std::optional<TweenGraphicColorizer> arrowFader;
};

/// An image whose colour swings sinusoidally about colour A, out to B and to B's mirror, SpeedCoeff radians a second.
class BlinkingColor final : public Component {
public:
    Handle<ImageView> _image;
    Color _colorA;
    Color _colorB;
    float SpeedCoeff = 1;

private:
    void Update() override;

    float _time = 0;
};

/// The planted bomb's icon: it blinks faster as the timer runs out, and hides at 0 and past 1.
class BombIcon final : public Component {
public:
    Handle<BlinkingColor> _blinkingColor;
    float _minBlinkingSpeed = 1;
    float _maxBlinkingSpeed = 3;

    void SetNormalizedTimer(float value);

private:
    void Wake() override { Object().SetActive(false); }
};

} // namespace kovar
