#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"
#include "foundation/injection/dependency.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/round/round_mode.h"
#include "ui/framework/tween_wrappers.h"
#include "ui/framework/world/widget_3d_spawner.h"

#include <optional>

namespace kovar {

class AlignToWorldObject;
class CameraStack;
class CanvasGroup;
class GameModeBombDefuseController;
class Gui;
class HUDData;
class ImageView;
class SignalBus;
struct BombDefusingProgressSignal;
struct BombPlantingProgressSignal;
struct DamageEvent;
struct FlashSignal;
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

/// The white screen of a local player blinded by a flashbang: as opaque as the blindness is strong, and gone with it.
class FlashEffect final : public Component, public Injectable {
public:
    Handle<ImageView> image;

private:
    void Start() override;
    void OnDestroy() override;
    void OnFlash(const FlashSignal& signal);

    Dependency<SignalBus> _signalBus{this};
};

/// An icon over an objective of the round, shown while that objective is the local player's business: the site, to
/// the bomb carrier during the battle; the planted bomb, to a defender; the dropped bomb and its carrier, during the
/// battle, to the other attackers. While its target is off the screen of the top camera its marker keeps to the
/// border and points there; with `directVisibility` it shows only while that camera sees the point over the target.
/// Like the rest of the HUD it shows only while the HUD is in front, not through the buy menu. An icon without a target
/// stays hidden, and a BombProtect icon marks its player only while he carries the bomb.
class BombTaskVisibility final : public Component, public Injectable {
public:
    enum class Modes { PlantingSite = 0, DefuseAlert = 1, BombPick = 2, BombProtect = 3 };
    enum class Animation { None = 0, Blinking = 1, BlinkingAsBomb = 2 };

    Handle<AlignToWorldObject> alignObject;
    Handle<SceneObject> iconObject;
    Handle<CanvasGroup> iconGroup;
    Modes mode = Modes::PlantingSite;
    bool directVisibility = false;
    LayerMask visibilityBlockMask;
    /// `Blinking` fades the icon's group; `BlinkingAsBomb` leaves the blink to the icon's own BlinkingColor.
    Animation animation = Animation::None;
    /// Seconds of the two halves of a blink, and its alpha range.
    float blinkIn = 1;
    float blinkOut = 1;
    float blinkFromAlpha = 1;
    float blinkToAlpha = 0.5f;

    /// Whether a mode's objective concerns a local player of `team` in `phase`.
    static bool Concerns(Modes mode, RoundMode phase, PlayerTeam team, bool carriesBomb);

private:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    bool ShouldShow() const;

    Dependency<GameModeBombDefuseController> gameController{this};
    Dependency<CameraStack> cameraStack{this};
    Dependency<Gui> _gui{this};
    std::optional<TweenCanvasFader> iconFader;
};

/// Makes an objective's icon over its object, in the layer of the labels over the world, which it shows first. A map
/// may start before the screen manager is there: it waits for one, and makes nothing in a process that has none, nor
/// on a dedicated server.
class TaskIconSpawner final : public Widget3dSpawner, public Injectable {
private:
    void Start() override { TrySpawn(); }
    void Update() override;
    void TrySpawn();

    Dependency<Gui> _gui{this};
    bool _spawned = false;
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
