/*
 * Takes a team choice from a click or from an expired countdown and sends it to the server. The
 * manual and automatic handlers consult the limits in BalanceUtils and then meet in
 * SendSetTeamEvent, where teamWasChosen lets a single choice through. Wake and Start prepare the
 * countdown, and Update recolours the buttons, runs the clock while the screen is seen and
 * switches the blink colours. In the Ingame mode the clock stands still and the close button leads
 * back to the HUD without a choice.
 */
#include "ui/match/team_selection_screen.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "match/bots/balance_utils.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"
#include "match/net/global_events.h"
#include "sharedlogic/modules/tutorial_module.h"
#include "ui/framework/gui.h"
#include "ui/match/hud.h"
#include "ui/match/notification_label.h"

#include <fmt/core.h>

#include <cmath>

namespace kovar {

void TeamSelectionButton::Wake() {
    buttonScaler = std::make_unique<TweenTransformer>(Object());
}

// Stops a press animation that may still be running, so that it does not outlive the button it
// scales.
void TeamSelectionButton::OnDestroy() {
    if (buttonScaler) {
        buttonScaler->Stop();
    }
}

void TeamSelectionButton::SetEnabled(bool enabled) {
    if (background) {
        background->Tint = enabled ? backgroundEnabled : backgroundDisabled;
    }
    if (icon) {
        icon->Tint = enabled ? iconEnabled : iconDisabled;
    }
}

void TeamSelectionButton::OnPointerClick(const PointerEvent& /*event*/) {
    onClick.Raise();
}

void TeamSelectionButton::OnPointerDown(const PointerEvent& /*event*/) {
    if (buttonScaler) {
        buttonScaler->Scale(1.0f, sizeOnPress, shrinkDuration, ease);
    }
}

void TeamSelectionButton::OnPointerUp(const PointerEvent& /*event*/) {
    if (buttonScaler) {
        buttonScaler->Scale(sizeOnPress, 1.0f, expandDuration, ease);
    }
}

void TeamSelectionScreen::Wake() {
    // This comes before StartingSeconds, which reads the injected tutorialModule.
    BuildUp();
    // The first picture of the screen reads the time that it will count down, not the template's.
    countdownTimer = StartingSeconds();
    WriteTimer();
}

float TeamSelectionScreen::StartingSeconds() const {
    // A client without a profile (a bot client) has no tutorial.
    return tutorialModule && tutorialModule->TutorialInProgress() ? TutorialTimeLimit : static_cast<float>(timeLimit);
}

void TeamSelectionScreen::WriteTimer() {
    if (timerLabel) {
        // Rounds to the nearest second instead of cutting off, so 19.6 reads 00:20 and 0.4 already
        // reads 00:00 while the countdown still runs. Clamping at zero keeps the last frame's
        // overshoot from showing as a negative number.
        const auto seconds = static_cast<long>(std::nearbyint(std::max(countdownTimer, 0.0f)));
        timerLabel->Text = fmt::format("00:{:02}", seconds);
    }
}

bool TeamSelectionScreen::IsSeen() const {
    // Without a GUI nothing can be found covering the screen, so it counts as seen and the
    // countdown goes on.
    if (!GUI) {
        return true;
    }
    return GUI->TopScreen().Get() == this && !GUI->AnyVisibleDialog() && !GUI->IsLoading();
}

void TeamSelectionScreen::Start() {
    if (terrorist) {
        terrorist->onClick.Subscribe(this, &TeamSelectionScreen::OnClickTerrorist);
    }
    if (rizuruvTerrorist) {
        rizuruvTerrorist->onClick.Subscribe(this, &TeamSelectionScreen::OnClickRizuruvTerrorist);
    }
    if (autoSelect) {
        autoSelect->onClick.Subscribe(this, &TeamSelectionScreen::OnClickAutoSelect);
    }
    if (closeButton) {
        closeButton->Clicked.Subscribe(this, &TeamSelectionScreen::OnClickClose);
    }
    if (notificationLabel) {
        notificationLabel->Hide();
    }
    // Set again here, so the countdown starts from the full time whatever happened to it between
    // Wake and Start.
    countdownTimer = StartingSeconds();
    WriteTimer();
    if (timerLabel) {
        timerBlinker = std::make_unique<TweenGraphicColorizer>(*timerLabel);
        // Matches the initial blinkMode, Generic. Update restarts the blink only when that mode
        // changes, so the first one has to be started here.
        StartBlink(timerColorGenric1, timerColorGenric2);
    }
}

void TeamSelectionScreen::OnDestroy() {
    for (const Handle<TeamSelectionButton>& button : {rizuruvTerrorist, terrorist, autoSelect}) {
        if (button) {
            button->onClick.Clear();
        }
    }
    if (timerBlinker) {
        timerBlinker->Stop();
    }
}

// Replaces the running blink with one between the two colours and loops it. It does nothing
// without a timer label, as Start then makes no timerBlinker.
void TeamSelectionScreen::StartBlink(Color from, Color to) {
    if (!timerBlinker) {
        return;
    }
    timerBlinker->Blink(from, to, BlinkSeconds, BlinkSeconds, Ease::Flash, false);
    timerBlinker->EnableLoop();
}

// Switches between a forced choice, with a timer and no way to close, and a voluntary one, with a
// close button and no timer. Going back to Initial also refills the countdown from timeLimit.
void TeamSelectionScreen::SetMode(Modes value) {
    mode = value;
    if (mode == Modes::Ingame) {
        if (timerLabel) {
            timerLabel->Object().SetActive(false);
        }
        if (closeButton) {
            closeButton->Object().SetActive(true);
        }
    } else {
        countdownTimer = static_cast<float>(timeLimit);
        if (timerLabel) {
            timerLabel->Object().SetActive(true);
        }
        if (closeButton) {
            closeButton->Object().SetActive(false);
        }
    }
}

void TeamSelectionScreen::Update() {
    // The limits can change while the screen is open, so the colours are refreshed every frame,
    // and before the mode check so that Ingame gets them too.
    if (rizuruvTerrorist) {
        rizuruvTerrorist->SetEnabled(!BalanceUtils::LimitJoinCT());
    }
    if (terrorist) {
        terrorist->SetEnabled(!BalanceUtils::LimitJoinT());
    }
    if (mode != Modes::Initial) {
        return;
    }
    if (!limitTime) {
        if (timerLabel && timerLabel->Object().IsActiveSelf()) {
            timerLabel->Object().SetActive(false);
        }
        return;
    }
    // It counts the time that the player has it in front of him: not while a dialog or a loading screen covers it.
    if (!IsSeen()) {
        return;
    }
    // The test comes before this frame's decrement: the automatic choice is made in the frame after the one that ran
    // the countdown out.
    if (countdownTimer <= 0) {
        OnClickAutoSelect();
        return;
    }
    countdownTimer -= Time::Delta();
    WriteTimer();
    // Comparing with blinkMode restarts the blink only when the threshold is crossed; restarting
    // it each frame would hold it at its first colour. A tutorial countdown starts at 10, so its
    // first counted frame already falls below WarningSeconds and turns to the warning colours.
    if (countdownTimer < WarningSeconds && blinkMode != TimerBlinkModes::Warning) {
        blinkMode = TimerBlinkModes::Warning;
        StartBlink(timerColorWarning1, timerColorWarning2);
    } else if (countdownTimer >= WarningSeconds && blinkMode == TimerBlinkModes::Warning) {
        blinkMode = TimerBlinkModes::Generic;
        StartBlink(timerColorGenric1, timerColorGenric2);
    }
}

void TeamSelectionScreen::ShowLimitedNotice() {
    // It stays, without a timer, until it is hidden or the screen goes.
    if (notificationLabel) {
        notificationLabel->Show();
        notificationLabel->FadeIn();
    }
}

void TeamSelectionScreen::OnClickRizuruvTerrorist() {
    // The limit is checked again on the click because a disabled button still raises it. Returning
    // before SendSetTeamEvent leaves teamWasChosen false, so the player can still pick another
    // team.
    if (BalanceUtils::LimitJoinCT()) {
        ShowLimitedNotice();
        return;
    }
    SendSetTeamEvent(ToNumber(PlayerTeam::RizuruvTerrorist), false);
}

void TeamSelectionScreen::OnClickTerrorist() {
    if (BalanceUtils::LimitJoinT()) {
        ShowLimitedNotice();
        return;
    }
    SendSetTeamEvent(ToNumber(PlayerTeam::Terrorist), false);
}

// If one team is limited, the other is sent as an ordinary choice with the automatic flag off.
// Only when both are open does the flag go out, with Terrorist as the accompanying team. The CT
// limit is tested first, so it decides if both are set.
void TeamSelectionScreen::OnClickAutoSelect() {
    if (BalanceUtils::LimitJoinCT()) {
        SendSetTeamEvent(ToNumber(PlayerTeam::Terrorist), false);
    } else if (BalanceUtils::LimitJoinT()) {
        SendSetTeamEvent(ToNumber(PlayerTeam::RizuruvTerrorist), false);
    } else {
        SendSetTeamEvent(ToNumber(PlayerTeam::Terrorist), true);
    }
}

void TeamSelectionScreen::OnClickClose() {
    if (!GUI) {
        return;
    }
    // Leaves without sending anything, so the player's team stays as it was.
    GUI->Close(Handle<SceneObject>(&Object()));
    GUI->Show<HUD>(GuiScreenType::Screen);
}

void TeamSelectionScreen::SendSetTeamEvent(int teamIndex, bool isAutoSelect) {
    if (teamWasChosen) {
        return;
    }
    // Set before sending, so a later click, or an expired countdown that calls in again on a
    // following frame, finds the choice already made and sends nothing.
    teamWasChosen = true;
    auto choice = SetPlayerTeam::Create(net::GlobalTargets::OnlyServer, net::Reliability::ReliableOrdered);
    choice.Team = teamIndex;
    choice.AutoSelect = isAutoSelect;
    // Without a game controller this is false, so the player is not asked to be hidden until the
    // respawn.
    choice.HideTillRespawn = gameController && gameController->PlayerShouldJoinAsHidden();
    choice.Send();
    if (GUI) {
        GUI->Close(Handle<SceneObject>(&Object()));
    }
}

} // namespace kovar
