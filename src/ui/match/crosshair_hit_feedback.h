#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "match/gameplay/view/temporary_effect.h"

namespace kovar {

class CanvasGroup;
class SignalBus;

/// Flashes the hit marker over the crosshair when the local player's shot hits an enemy: its opacity follows the
/// effect's curve, and it is hidden while that reads 0. A second hit during a flash runs one flash from then.
class CrosshairHitFeedback final : public Component, public Injectable {
public:
    // Template data.
    TemporaryEffect effect;
    /// On the marker's own object, which this shows and hides; not on this component's.
    Handle<CanvasGroup> canvasGroup;

    void Play(float power);
    void OnHitEnemy() { Play(1); }

private:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    Dependency<SignalBus> _signalBus{this};
};

} // namespace kovar
