#pragma once

// The screen on which a client that has joined a match picks its team. The choice leaves once, as SetPlayerTeam to the
// server, which then makes the client's player; the screen does not wait for an answer. In the Initial mode with
// limitTime on, a countdown makes the automatic choice when it runs out: that is how a client with nobody at the
// keyboard (a bot client) joins. It counts only the time in which the screen is in front, with no dialog or loading
// screen over it, and its first picture reads the time that it starts from.

#include "engine/animation/tween.h"
#include "engine/canvas/pointer.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "ui/framework/tween_wrappers.h"

#include <memory>

namespace kovar {

class Button;
class GameModeBombDefuseController;
class Gui;
class ImageView;
class Label;
class NotificationLabel;
class TutorialModule;

/// A team button that shrinks while pressed. Its disabled look changes only the colours: it stays clickable.
class TeamSelectionButton final : public Component,
                                  public IPointerClickHandler,
                                  public IPointerDownHandler,
                                  public IPointerUpHandler {
public:
    Handle<ImageView> background;
    Handle<ImageView> icon;
    Color backgroundEnabled;
    Color backgroundDisabled;
    Color iconEnabled;
    Color iconDisabled;
    float sizeOnPress = 0.9f;
    float shrinkDuration = 0.1f;
    float expandDuration = 0.2f;
    Ease ease = Ease::Flash;
    Event<> onClick;

    void SetEnabled(bool enabled);
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void Wake() override;
    void OnDestroy() override;

    std::unique_ptr<TweenTransformer> buttonScaler;
};

class TeamSelectionScreen final : public Component, public Injectable {
public:
    enum class Modes { Initial, Ingame };
    enum class TimerBlinkModes { Generic, Warning };

    static constexpr float TutorialTimeLimit = 10;
    static constexpr float BlinkSeconds = 0.5f;
    /// Below this many seconds left the countdown blinks in the warning colours.
    static constexpr float WarningSeconds = 10;

    Modes mode = Modes::Initial;
    bool limitTime = false;
    int timeLimit = 20;
    Handle<TeamSelectionButton> rizuruvTerrorist;
    Handle<TeamSelectionButton> terrorist;
    Handle<TeamSelectionButton> autoSelect;
    Handle<Button> closeButton;
    Handle<Label> timerLabel;
    Handle<NotificationLabel> notificationLabel;
    Color timerColorGenric1{1, 1, 1, 1};
    Color timerColorGenric2{0.5f, 0.5f, 0.5f, 1};
    Color timerColorWarning1{1, 0, 0, 1};
    Color timerColorWarning2{1, 0, 0, 1};
    float blinkInDuration = BlinkSeconds;
    float blinkOutDuration = BlinkSeconds;
    Ease blinkEase = Ease::Flash;

    Modes Mode() const { return mode; }
    void SetMode(Modes value);
    float CountdownTimer() const { return countdownTimer; }
    bool TeamWasChosen() const { return teamWasChosen; }

    void OnClickRizuruvTerrorist();
    void OnClickTerrorist();
    void OnClickAutoSelect();
    void OnClickClose();
    /// Sends the choice once per instance, then closes the screen.
    void SendSetTeamEvent(int teamIndex, bool autoSelect);

private:
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartBlink(Color from, Color to);
    void ShowLimitedNotice();
    float StartingSeconds() const;
    void WriteTimer();
    /// Nothing covers it: it is the screen in front, with no dialog and no loading screen over it.
    bool IsSeen() const;

    Dependency<Gui> GUI{this};
    Dependency<GameModeBombDefuseController> gameController{this};
    Dependency<TutorialModule> tutorialModule{this};

    float countdownTimer = 0;
    TimerBlinkModes blinkMode = TimerBlinkModes::Generic;
    std::unique_ptr<TweenGraphicColorizer> timerBlinker;
    bool teamWasChosen = false;
};

} // namespace kovar
