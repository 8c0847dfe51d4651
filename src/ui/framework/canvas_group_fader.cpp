/*
 * Fades by moving an alpha a little in each update. SetActive just sets the target and wakes an
 * inactive object; Update does the moving and switches the object off after a fade out.
 * PopUpBackgroundAnim overrides how the alpha is kept and applied, so the same motion drives a
 * blur. SimpleScreenFade stands apart and shows the value it is given.
 */
#include "ui/framework/canvas_group_fader.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/scene/time.h"

namespace kovar {

void CanvasGroupFader::SetActive(bool active) {
    TargetAlpha = active ? 1 : 0;
    // An object still fading out skips this and turns back from the alpha it has reached.
    if (active && !Object().IsActiveSelf()) {
        SetCurrentAlpha(0);
        SetPopupBackgroundState(true);
    }
}

void CanvasGroupFader::SetActiveNow(bool active) {
    TargetAlpha = active ? 1 : 0;
    SetCurrentAlpha(TargetAlpha);
}

void CanvasGroupFader::SetPopupBackgroundState(bool active) {
    Object().SetActive(active);
}

float CanvasGroupFader::CurrentAlpha() const {
    return Group->Alpha;
}

void CanvasGroupFader::SetCurrentAlpha(float alpha) {
    Group->Alpha = alpha;
}

void CanvasGroupFader::Update() {
    // Tested before the move, so the object goes off in the update after the one that brought the
    // alpha to 0.
    if (CurrentAlpha() == 0 && TargetAlpha == 0) {
        SetPopupBackgroundState(false);
    }
    const float delta = UseUnscaledDeltaTime ? Time::UnscaledDelta() : Time::Delta();
    // With a SmoothTime of 2, a frame of 0.1 seconds moves the alpha by 0.05. A time of 0 or less
    // jumps to the target and avoids the division.
    SetCurrentAlpha(SmoothTime > 0 ? MoveTowards(CurrentAlpha(), TargetAlpha, delta / SmoothTime) : TargetAlpha);
}

void PopUpBackgroundAnim::SetPopupBackgroundState(bool active) {
    CanvasGroupFader::SetPopupBackgroundState(active);
    if (_blur) {
        _blur->SetEnabled(active);
    }
}

void PopUpBackgroundAnim::SetCurrentAlpha(float alpha) {
    // Kept even without a blur, since Update reads the progress of the fade from here.
    _currentValue = alpha;
    if (_blur) {
        _blur->Iterations = alpha > 0.5f ? 2 : 1;
        // With a BlurCoeff of 4, alpha 0.5 gives one iteration of size 4, and alpha 1 two
        // iterations of size 4.
        _blur->BlurSize = 2 * alpha * BlurCoeff / static_cast<float>(_blur->Iterations);
    }
}

void PopUpBackgroundAnim::Start() {
    const Handle<Canvas> canvas = Object().Root().GetComponent<Canvas>();
    if (!canvas || !canvas->WorldCamera) {
        return;
    }
    _blur = canvas->WorldCamera->GetComponent<BlurEffect>();
    if (!_blur) {
        _blur = canvas->WorldCamera->Object().Add<BlurEffect>();
    }
    _blur->SetEnabled(TargetAlpha > 0); // a dialog may be up already
}

void SimpleScreenFade::Update() {
    FadeCanvas->SetEnabled(!Approximately(FadeValue, 0));
    if (FadeCanvas->IsEnabled()) {
        FadeImage->Tint.A = FadeValue;
    }
}

} // namespace kovar
