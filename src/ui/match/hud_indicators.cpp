/*
 * Shows the passing states of a match: reloading, charging, planting, defusing, being blinded or
 * hit, and where the bomb needs the player. The bars and the flash follow HUDData properties or
 * bus signals, the task icons work out every frame whether they apply, and the damage arrow does
 * both. BuildUp comes before any use of a dependency, as it fills them in, and is repeated where
 * one may arrive late. Listeners are removed in OnDestroy, not on hiding.
 */
#include "ui/match/hud_indicators.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/core/math.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/gameplay/signals.h"
#include "match/net/entity_events.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/gui.h"
#include "ui/framework/world/align_to_world_object.h"
#include "ui/match/hud.h"
#include "ui/match/hud_data.h"
#include "ui/match/player_healthbar.h"

#include <cmath>

namespace kovar {
namespace {

void Show(SceneObject& object, bool shown) {
    // Switches only on a change, so callers may ask for the same state every frame.
    if (object.IsActiveSelf() != shown) {
        object.SetActive(shown);
    }
}

void Fill(const Handle<ImageView>& image, float amount) {
    if (image) {
        image->FillAmount = amount;
    }
}

} // namespace

void ReloadingProgressbar::Start() {
    BuildUp();
    if (_hudData) {
        _hudData->ReloadingProgress.Bind(this, &ReloadingProgressbar::OnReload);
    }
    // The bar hides its own object but stays bound until it is destroyed. Unbinding on disable
    // would leave nobody to show it again.
    Object().SetActive(false);
}

void ReloadingProgressbar::OnDestroy() {
    if (_hudData) {
        _hudData->ReloadingProgress.Unbind(this);
    }
}

void ReloadingProgressbar::OnReload(const float& progress) {
    // Both ends mean idle, as in HUDData::WeaponIsReady(): 0 and 1 hide the bar, while 0.4 shows
    // it two fifths full.
    Show(Object(), !Approximately(progress, 0) && !Approximately(progress, 1));
    Fill(_progressbar, progress);
}

void ChargeWeaponIndicator::Start() {
    BuildUp();
    if (_hudData) {
        _hudData->WeaponChargingProgress.Bind(this, &ChargeWeaponIndicator::OnCharge);
    }
}

void ChargeWeaponIndicator::OnDestroy() {
    if (_hudData) {
        _hudData->WeaponChargingProgress.Unbind(this);
    }
}

void ChargeWeaponIndicator::OnCharge(const float& progress) {
    if (_image) {
        // A full charge hides the image just as no charge does. Only the image is switched here,
        // not the object.
        const bool shown = progress > 0 && progress < 1;
        if (_image->IsEnabled() != shown) {
            _image->SetEnabled(shown);
        }
        _image->FillAmount = progress;
    }
}

void PlantingProgressbar::Start() {
    BuildUp();
    if (_signalBus) {
        _signalBus->Subscribe(this, &PlantingProgressbar::OnProgress);
        _signalBus->Subscribe(this, &PlantingProgressbar::OnStarted);
        _signalBus->Subscribe(this, &PlantingProgressbar::OnAborted);
        _signalBus->Subscribe(this, &PlantingProgressbar::OnFinished);
    }
    Object().SetActive(false);
}

void PlantingProgressbar::OnDestroy() {
    if (_signalBus) {
        _signalBus->UnSubscribeFromAll(this);
    }
}

void PlantingProgressbar::OnProgress(const BombPlantingProgressSignal& signal) {
    // Progress only fills the bar. Whether it is seen hangs on the started, aborted and finished
    // events, so a late progress signal cannot bring it back.
    Fill(_progressbar, signal.NormalizedProgress);
}

void PlantingProgressbar::OnStarted(const PlantingStarted& /*event*/) {
    Show(Object(), true);
}

void PlantingProgressbar::OnAborted(const PlantingAborted& /*event*/) {
    Show(Object(), false);
}

void PlantingProgressbar::OnFinished(const PlantingFinished& /*event*/) {
    Show(Object(), false);
}

void DefusingProgressbar::Start() {
    BuildUp();
    if (_signalBus) {
        _signalBus->Subscribe(this, &DefusingProgressbar::OnProgress);
        _signalBus->Subscribe(this, &DefusingProgressbar::OnStarted);
        _signalBus->Subscribe(this, &DefusingProgressbar::OnAborted);
        _signalBus->Subscribe(this, &DefusingProgressbar::OnFinished);
    }
    Object().SetActive(false);
}

void DefusingProgressbar::OnDestroy() {
    if (_signalBus) {
        _signalBus->UnSubscribeFromAll(this);
    }
}

void DefusingProgressbar::OnProgress(const BombDefusingProgressSignal& signal) {
    Fill(_progressbar, signal.NormalizedProgress);
}

void DefusingProgressbar::OnStarted(const DefusingStarted& /*event*/) {
    Show(Object(), true);
}

void DefusingProgressbar::OnAborted(const DefusingAborted& /*event*/) {
    Show(Object(), false);
}

void DefusingProgressbar::OnFinished(const DefusingFinished& /*event*/) {
    Show(Object(), false);
}

// The signed angle in degrees on the ground plane; height is ignored. The sign suits a turn about
// the screen's z axis: facing +z, a source towards +x gives -90, one towards -x gives 90, and one
// straight behind gives 180.
float DamageSourceIndicator::AngleTo(Vec3 forward, Vec3 towards) {
    const Vec2 a(forward.x, forward.z);
    const Vec2 b(towards.x, towards.z);
    const float lengths = glm::length(a) * glm::length(b);
    // Looking straight up, or a source exactly overhead, leaves no direction on the ground, and
    // the division below would fail.
    if (lengths == 0) {
        return 0;
    }
    // Rounding can push the ratio just past 1, where acos yields NaN; hence the clamp.
    const float angle = std::acos(Clamp(glm::dot(a, b) / lengths, -1, 1)) * RadToDeg;
    return a.x * b.y - a.y * b.x < 0 ? -angle : angle;
}

void FlashEffect::Start() {
    BuildUp();
    if (_signalBus) {
        _signalBus->Subscribe(this, &FlashEffect::OnFlash);
    }
}

void FlashEffect::OnDestroy() {
    if (_signalBus) {
        _signalBus->UnSubscribeFromAll(this);
    }
}

void FlashEffect::OnFlash(const FlashSignal& signal) {
    if (!image) {
        return;
    }
    // Nothing fades here: the effect's strength is the alpha as it stands, so the sender has to
    // signal falling values and at last 0 to clear the screen.
    image->Tint = Color(1, 1, 1, signal.BlindEffect);
    Show(image->Object(), !Approximately(signal.BlindEffect, 0));
}

void DamageSourceIndicator::Start() {
    if (arrowImage) {
        arrowFader.emplace(*arrowImage);
        arrowFader->SetAlpha(0);
    }
    BuildUp();
    if (signalBus) {
        signalBus->Subscribe(this, &DamageSourceIndicator::OnDamage);
    }
}

void DamageSourceIndicator::OnDestroy() {
    if (arrowFader) {
        arrowFader->Stop();
    }
    if (signalBus) {
        signalBus->UnSubscribeFromAll(this);
    }
}

void DamageSourceIndicator::OnDamage(const DamageEvent& event) {
    const Handle<net::Entity> source = net::Network::Current().FindEntity(event.DamageSourceId);
    if (!source) {
        return;
    }
    // Keeps the place, not the entity: the arrow goes on pointing to where the source stood at the
    // hit, even if it moves or disappears.
    lastDamagePosition = source->Object().Position();
    if (arrowFader) {
        arrowFader->Blink(0, 1, fadeInDuration, fadeOutDuration);
    }
}

void DamageSourceIndicator::Update() {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    if (!local || !arrowRect) {
        return;
    }
    const SceneObject& player = local->Object();
    // Worked out anew each frame, so the arrow swings round as the player turns after the hit.
    const float angle = AngleTo(player.Rotation() * Axis::Forward, lastDamagePosition - player.Position());
    arrowRect->SetLocalRotation(Euler(0, 0, angle));
}

// Decides by the round and the player alone; ShouldShow() adds the conditions on target and view.
// BombPick and BombProtect share one rule, a terrorist without the bomb during Battle, and differ
// only in what their target must be. PlantingSite asks for no team, since carrying the bomb
// decides it.
bool BombTaskVisibility::Concerns(Modes mode, RoundMode phase, PlayerTeam team, bool carriesBomb) {
    switch (mode) {
    case Modes::PlantingSite: return carriesBomb && phase == RoundMode::Battle;
    case Modes::DefuseAlert: return team == PlayerTeam::RizuruvTerrorist && phase == RoundMode::BombPlanted;
    case Modes::BombPick:
    case Modes::BombProtect: return team == PlayerTeam::Terrorist && !carriesBomb && phase == RoundMode::Battle;
    }
    return false;
}

void BombTaskVisibility::Wake() {
    BuildUp();
    if (iconGroup) {
        iconFader.emplace(*iconGroup);
    }
}

void BombTaskVisibility::OnEnable() {
    if (animation == Animation::Blinking && iconFader) {
        iconFader->Blink(blinkFromAlpha, blinkToAlpha, blinkIn, blinkOut);
        iconFader->EnableLoop();
    }
}

void BombTaskVisibility::OnDisable() {
    if (iconFader) {
        iconFader->Stop();
    }
}

void BombTaskVisibility::OnDestroy() {
    if (iconFader) {
        iconFader->Stop();
    }
}

void BombTaskVisibility::Update() {
    // The round controller, and in a test the camera stack, may come after the icon.
    if (!gameController || !cameraStack || !_gui) {
        BuildUp();
    }
    if (iconObject) {
        Show(*iconObject, ShouldShow());
    }
}

bool BombTaskVisibility::ShouldShow() const {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    if (!local || !local->Exist() || !gameController || !_gui || !HUD::IsInFront(*_gui) ||
        !Concerns(mode, gameController->CurrentMode(), local->Team(), local->HasBomb())) {
        return false;
    }
    const Handle<SceneObject> target = alignObject ? alignObject->Target : nullptr;
    // A missing alignObject ends here too, so its WorldOffset can be read below without another
    // check.
    if (!target) {
        return false;
    }
    // The target must be a player who has the bomb now, so the icon goes as soon as he loses it.
    if (mode == Modes::BombProtect) {
        const Handle<PlayerStaticAccess> carrier = target->GetComponent<PlayerStaticAccess>();
        if (!carrier || !carrier->HasBomb()) {
            return false;
        }
    }
    // The point over the target where the icon hangs: the target's own origin lies on the floor, which a line
    // grazing it might hit. Off the screen the icon keeps to the border and points the way.
    const Vec3 point = target->Position() + alignObject->WorldOffset;
    const Handle<Camera> eye = cameraStack ? cameraStack->TopCamera() : nullptr;
    if (!eye) {
        return false;
    }
    // The line is cast only when directVisibility asks for it; otherwise the icon shows through
    // walls as well.
    return !directVisibility || !Physics::Linecast(eye->Object().Position(), point, visibilityBlockMask);
}

void TaskIconSpawner::Update() {
    // Tried again every frame until the Gui can be had; _spawned then ends both the attempts and
    // the updates.
    if (!_spawned) {
        TrySpawn();
    }
    if (_spawned) {
        LeavePass(ComponentPass::Update); // it is only waiting to spawn
    }
}

void TaskIconSpawner::TrySpawn() {
    if (NetHeadlessUtils::IsDedicatedServer()) {
        _spawned = true; // it shows nobody an icon, so it is done without one
        return;
    }
    BuildUp();
    if (!_gui) {
        return;
    }
    HUDLabels::Ensure(*_gui);
    ForceSpawn();
    _spawned = true;
}

void BlinkingColor::Update() {
    // The speed goes into the accumulated phase, so when BombIcon changes SpeedCoeff the blinking
    // quickens without a jump in colour.
    _time += Time::Delta() * SpeedCoeff;
    if (_image) {
        const float swing = std::sin(_time);
        _image->Tint = Color(_colorA.R + (_colorB.R - _colorA.R) * swing, _colorA.G + (_colorB.G - _colorA.G) * swing,
                             _colorA.B + (_colorB.B - _colorA.B) * swing, _colorA.A + (_colorB.A - _colorA.A) * swing);
    }
}

void BombIcon::SetNormalizedTimer(float value) {
    if (_blinkingColor) {
        _blinkingColor->SpeedCoeff = Lerp(_minBlinkingSpeed, _maxBlinkingSpeed, value);
    }
    // A timer at 0 or above 1 hides the icon. At 0.5 it blinks at the middle of the two speeds,
    // and at exactly 1 it is still shown, at the highest.
    Show(Object(), value <= 1 && !Approximately(value, 0));
}

} // namespace kovar
