#pragma once

#include "engine/scene/routine.h"
#include "foundation/injection/dependency.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/tween_wrappers.h"

#include <functional>
#include <optional>
#include <string>

namespace kovar {

/// What a line of the HUD does when it is shown for a while: fades in, stays `duration` seconds (for good at 0 or
/// less, and then it ends at once), fades out and waits `fadeOutSeconds` for the fade.
Routine FadeInHoldOut(std::function<void()> fadeIn, float duration, std::function<void()> fadeOut,
                      float fadeOutSeconds);

class CanvasGroup;
class ContainerSizeFitter;
class Gui;
class ImageView;
class Label;
class LabelSizeFitter;
class RectTransform;

/// A timed notice: a text over an optional background and frame, which fade in, stay and fade out. It starts hidden,
/// and hides itself whenever it is disabled, so a screen shown again comes back without its old notice.
class NotificationLabel final : public Component {
public:
    // Template data.
    Handle<RectTransform> containerRect;
    Handle<ImageView> backgroundImage;
    Handle<ImageView> frameImage;
    Handle<Label> text;
    float fadeInDuration = 0.25f;
    float fadeOutDuration = 0.5f;
    /// Seconds that a printed message stays before it fades out.
    float displayTime = 3;
    Handle<ContainerSizeFitter> containerSizeFitter;
    Handle<LabelSizeFitter> labelSizeFitter;

    /// Sets the text and lets the fitters, where there are any, resize the label and the box.
    void SetMessage(const std::string& message);
    /// Active in the hierarchy; still true once a printed message has faded out.
    bool IsActive() const;
    void Show();
    /// Stops the display and the fades, and deactivates the label.
    void Hide();
    void FadeIn();
    void FadeOut();
    void Print(const std::string& message) { Print(message, displayTime); }
    /// With a duration of 0 or less the notice stays until it is hidden.
    void Print(const std::string& message, float duration);
    void Display(float duration);

private:
    void Wake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void StopFades();
    Routine DisplayRoutine(float duration);

    std::optional<TweenGraphicColorizer> _backgroundFader;
    std::optional<TweenGraphicColorizer> _frameFader;
    std::optional<TweenGraphicColorizer> _textFader;
    RoutineHandle _displayRoutine;
};

/// A notice over the whole screen: a dimmed background and a label that fade in, stay and fade out.
class FullscreenNotificationPopUp final : public Component, public Injectable {
public:
    // Template data.
    Handle<CanvasGroup> labelGroup;
    Handle<ImageView> backgroundImage;
    Handle<RectTransform> textRect;
    float fadeDurationBackground = 0.5f;
    float alphaBackground = 0.35f;
    float fadeDurationLabel = 0.5f;
    float alphaLabel = 1;
    /// Seconds between the end of the fade-in and the start of the fade-out.
    float displayDuration = 2;

    RoutineHandle FadeIn();
    RoutineHandle FadeOut();
    /// With `autoclosing` the notice closes itself at the end.
    void FadeInOut(bool autoclosing);
    Routine InOutRoutine(bool autoclosing);

private:
    void Wake() override;
    void Start() override;
    Routine FadeInRoutine();
    Routine FadeOutRoutine();
    void SetBackgroundAlpha(float alpha);

    Dependency<Gui> _gui{this};
    std::optional<TweenGraphicColorizer> _backgroundFader;
    std::optional<TweenCanvasFader> _labelFader;
};

/// An overlay that adds text lines to a container. It is shown for the whole match; lines are never removed.
class StatusMessagesPrinter final : public Component {
public:
    // Template data. The line template builds one line, whose label is the first under its root.
    Template _logEventViewTemplate;
    Handle<RectTransform> _logEventsContainer;

    void PrintLogMessage(const std::string& message);
};

} // namespace kovar
