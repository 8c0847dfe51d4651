/*
 * Turns a hit signal into a flash: the signal starts the effect, and each update copies the
 * effect's reading into the canvas group's alpha and active state.
 */
#include "ui/match/crosshair_hit_feedback.h"

#include "engine/canvas/canvas_group.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/signals.h"

#include <cmath>

namespace kovar {

void CrosshairHitFeedback::Start() {
    BuildUp();
    if (_signalBus) {
        _signalBus->Subscribe<HitEnemySignal>(this, [this] { OnHitEnemy(); });
    }
    Update();
}

void CrosshairHitFeedback::OnDestroy() {
    if (_signalBus) {
        _signalBus->UnSubscribeFromAll(this);
    }
}

void CrosshairHitFeedback::Play(float power) {
    effect.PlayEffect(power);
}

void CrosshairHitFeedback::Update() {
    if (!canvasGroup) {
        return;
    }
    const float x = effect.Update();
    // A reading of 0.00005 counts as zero, so the marker's object goes inactive instead of staying
    // active at an invisible alpha.
    const bool shown = std::abs(x) > 1e-4f;
    canvasGroup->Alpha = shown ? x : 0;
    if (canvasGroup->Object().IsActiveSelf() != shown) {
        canvasGroup->Object().SetActive(shown);
    }
}

} // namespace kovar
