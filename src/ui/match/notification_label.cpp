/*
 * Shows timed notices by pairing routines that wait with tweens that change alpha. In
 * NotificationLabel, Print sets the text, Display activates the object and starts the one display
 * routine, and FadeInHoldOut paces the fades; Hide ends both the routine and the tweens. The
 * full-screen notice fades its background and label one after the other. The log printer has no
 * timing and adds a line per message.
 */
#include "ui/match/notification_label.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/layout.h"
#include "ui/framework/gui.h"
#include "ui/framework/widgets/size_fitters.h"

namespace kovar {
namespace {

void MakeFader(std::optional<TweenGraphicColorizer>& fader, Graphic* graphic) {
    if (graphic) {
        fader.emplace(*graphic);
    }
}

// Runs between 0 and the graphic's default alpha, so a frame with a default of 0.4 returns to 0.4,
// not to 1. A part without a graphic is skipped.
void FadeFrom(std::optional<TweenGraphicColorizer>& fader, bool in, float duration) {
    if (!fader || !fader->TargetGraphic) {
        return;
    }
    const float shown = fader->DefaultAlpha();
    in ? fader->Transit(0, shown, duration) : fader->Transit(shown, 0, duration);
}

void StopFader(std::optional<TweenGraphicColorizer>& fader) {
    if (fader) {
        fader->Stop();
    }
}

} // namespace

void NotificationLabel::Wake() {
    MakeFader(_backgroundFader, backgroundImage.Get());
    MakeFader(_frameFader, frameImage.Get());
    MakeFader(_textFader, text.Get());
    Hide();
}

void NotificationLabel::OnDisable() {
    Hide();
}

void NotificationLabel::OnDestroy() {
    StopFades();
}

void NotificationLabel::StopFades() {
    StopFader(_backgroundFader);
    StopFader(_frameFader);
    StopFader(_textFader);
}

void NotificationLabel::SetMessage(const std::string& message) {
    if (!text) {
        return;
    }
    text->Text = message;
    if (labelSizeFitter) {
        labelSizeFitter->UpdateSize(*text);
    }
    if (containerSizeFitter && containerRect) {
        containerSizeFitter->UpdateSize(*containerRect);
    }
}

bool NotificationLabel::IsActive() const {
    return Object().IsActive();
}

void NotificationLabel::Show() {
    if (!Object().IsActiveSelf()) {
        Object().SetActive(true);
    }
}

// Also runs from OnDisable. When a parent is switched off, this object's own flag is still set;
// clearing it here keeps the old notice from coming back with the parent.
void NotificationLabel::Hide() {
    _displayRoutine.Stop();
    _displayRoutine = {};
    StopFades();
    if (Object().IsActiveSelf()) {
        Object().SetActive(false);
    }
}

void NotificationLabel::FadeIn() {
    FadeFrom(_backgroundFader, true, fadeInDuration);
    FadeFrom(_frameFader, true, fadeInDuration);
    FadeFrom(_textFader, true, fadeInDuration);
}

void NotificationLabel::FadeOut() {
    FadeFrom(_backgroundFader, false, fadeOutDuration);
    FadeFrom(_frameFader, false, fadeOutDuration);
    FadeFrom(_textFader, false, fadeOutDuration);
}

void NotificationLabel::Print(const std::string& message, float duration) {
    SetMessage(message);
    Display(duration);
    FadeIn();
}

void NotificationLabel::Display(float duration) {
    Show();
    // Otherwise the earlier notice's routine would fade out the new one: with 3 s each, a message
    // printed 2 s after the first would start to vanish after 1 s.
    _displayRoutine.Stop();
    _displayRoutine = StartRoutine(DisplayRoutine(duration));
}

Routine FadeInHoldOut(std::function<void()> fadeIn, float duration, std::function<void()> fadeOut,
                      float fadeOutSeconds) {
    fadeIn();
    if (duration <= 0) {
        co_return;
    }
    // The hold counts from the start of the fade-in, not its end. With 0.25 s in, a duration of 3
    // and 0.5 s out, the line is at full strength for about 2.75 s and the routine ends at about
    // 3.5 s.
    co_await WaitSeconds{duration};
    fadeOut();
    co_await WaitSeconds{fadeOutSeconds};
}

Routine NotificationLabel::DisplayRoutine(float duration) {
    co_await FadeInHoldOut([this] { FadeIn(); }, duration, [this] { FadeOut(); }, fadeOutDuration);
}

void FullscreenNotificationPopUp::Wake() {
    BuildUp();
    if (backgroundImage) {
        _backgroundFader.emplace(*backgroundImage);
    }
    if (labelGroup) {
        _labelFader.emplace(*labelGroup);
    }
}

void FullscreenNotificationPopUp::Start() {
    if (textRect) {
        Layout::Rebuild(*textRect);
    }
}

void FullscreenNotificationPopUp::SetBackgroundAlpha(float alpha) {
    if (_backgroundFader && _backgroundFader->TargetGraphic) {
        _backgroundFader->SetAlpha(alpha);
    }
}

RoutineHandle FullscreenNotificationPopUp::FadeIn() {
    return StartRoutine(FadeInRoutine());
}

RoutineHandle FullscreenNotificationPopUp::FadeOut() {
    return StartRoutine(FadeOutRoutine());
}

void FullscreenNotificationPopUp::FadeInOut(bool autoclosing) {
    StartRoutine(InOutRoutine(autoclosing));
}

Routine FullscreenNotificationPopUp::FadeInRoutine() {
    // Keeps the label clear while the background fades in, as its own tween starts only
    // afterwards.
    if (_labelFader) {
        _labelFader->SetAlpha(0);
    }
    if (_backgroundFader && _backgroundFader->TargetGraphic) {
        _backgroundFader->Transit(0, alphaBackground, fadeDurationBackground, Ease::Flash);
    }
    co_await WaitSeconds{fadeDurationBackground};
    if (_labelFader) {
        _labelFader->Transit(0, alphaLabel, fadeDurationLabel);
    }
    co_await WaitSeconds{fadeDurationLabel};
}

Routine FullscreenNotificationPopUp::FadeOutRoutine() {
    // FadeOut can be called without a fade-in before it, so the background is first put at its
    // full level.
    SetBackgroundAlpha(alphaBackground);
    if (_labelFader) {
        _labelFader->Transit(alphaLabel, 0, fadeDurationLabel, Ease::Flash);
    }
    co_await WaitSeconds{fadeDurationLabel};
    if (_backgroundFader && _backgroundFader->TargetGraphic) {
        _backgroundFader->Transit(alphaBackground, 0, fadeDurationBackground);
    }
    co_await WaitSeconds{fadeDurationBackground};
}

// With the default times this takes about 4 s: 0.5 + 0.5 in, 2 held, 0.5 + 0.5 out. Without
// autoclosing the notice stays open, faded to 0.
Routine FullscreenNotificationPopUp::InOutRoutine(bool autoclosing) {
    co_await FadeInRoutine();
    co_await WaitSeconds{displayDuration};
    co_await FadeOutRoutine();
    if (autoclosing && _gui) {
        _gui->Close(Handle<SceneObject>(&Object()));
    }
}

void StatusMessagesPrinter::PrintLogMessage(const std::string& message) {
    if (!_logEventViewTemplate || !_logEventsContainer) {
        return;
    }
    SceneObject& line = Instantiate(_logEventViewTemplate, &_logEventsContainer->Object());
    line.SetLocalScale(Vec3(1));
    // The search covers inactive objects because the new line may not be active yet; its text is
    // set before it is activated.
    if (const Handle<Label> label = line.GetComponentInChildren<Label>(Search::IncludeInactive)) {
        label->Text = message;
    }
    line.SetActive(true);
}

} // namespace kovar
