/*
 * Animates the league panel and the best-player cards of the reward screen. The graphics that fade
 * or scale are wrapped in tweens when a component wakes, and the display methods drive those
 * tweens or, for the counter and the bar, run as routines that write a value once a frame. A part
 * that is not wired gets no tween and is passed over. Tweens still running are stopped when the
 * component is destroyed.
 */
#include "ui/match/reward_widgets.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/core/math.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <utility>

namespace kovar {
namespace {

/// The share of [min, max] that `value` has reached; a band of no width counts as full.
float Fill(float value, int minValue, int maxValue) {
    // The result is not clamped here: in a band of 1000 to 1200, 1150 gives 0.75 and 1300 gives
    // 1.5. Callers clamp it before it reaches a bar.
    return maxValue > minValue ? (value - static_cast<float>(minValue)) / static_cast<float>(maxValue - minValue) : 1;
}

std::string Progress(int value, int maxValue) {
    return std::to_string(value) + "/" + std::to_string(maxValue);
}

} // namespace

// A negative number brings its own sign, so the plus is put before the rest; zero becomes "+0".
std::string SignedPoints(int points) {
    return points < 0 ? std::to_string(points) : "+" + std::to_string(points);
}

void RewardScreenPlayerReward::Wake() {
    if (nameLabel) {
        _nameFader.emplace(*nameLabel);
    }
    if (unclaimedIcon) {
        _unclaimedFader.emplace(*unclaimedIcon);
        _unclaimedScaler.emplace(unclaimedIcon->Object());
    }
}

// The badge stays invisible until DisplayPrizes fades it in.
void RewardScreenPlayerReward::Start() {
    if (unclaimedIcon) {
        unclaimedIcon->Alpha = 0;
    }
}

void RewardScreenPlayerReward::OnDestroy() {
    for (TweenAnimationHandler* tween : std::initializer_list<TweenAnimationHandler*>{
             _nameFader ? &*_nameFader : nullptr, _unclaimedFader ? &*_unclaimedFader : nullptr,
             _unclaimedScaler ? &*_unclaimedScaler : nullptr}) {
        if (tween != nullptr) {
            tween->Stop();
        }
    }
}

void RewardScreenPlayerReward::DisplayLabel(const std::string& text, float animationDuration) {
    if (nameLabel) {
        nameLabel->Text = text;
    }
    if (_nameFader) {
        _nameFader->Transit(0, 1, animationDuration, Ease::Flash);
    }
}

// Counts upwards only. For zero, a loss or a duration of zero the speed is not positive, so the
// loop is skipped and the final text is written at once. With 30 points over 3 seconds the speed
// is 10, and a frame of 0.1 seconds adds 1.
Routine RewardScreenPlayerReward::DisplayIncreaseRizuruvRoutine(int value, float animationDuration) {
    float shown = 0;
    const float speed = animationDuration > 0 ? static_cast<float>(value) / animationDuration : 0;
    if (increaseLabel) {
        increaseLabel->Text = "0";
    }
    while (speed > 0 && shown < static_cast<float>(value)) {
        shown += speed * Time::Delta();
        if (increaseLabel) {
            increaseLabel->Text = SignedPoints(std::min(RoundToInt(shown), value));
        }
        co_await NextFrame{};
    }
    if (increaseLabel) {
        increaseLabel->Text = SignedPoints(value);
    }
}

Routine RewardScreenPlayerReward::DisplayProgresBarRoutine(int lastValue, int newValue, int minValue, int maxValue,
                                                           float animationDuration) {
    const float fillOld = Fill(static_cast<float>(lastValue), minValue, maxValue);
    // Going from 1100 to 1300 in a band of 1000 to 1200, the share runs from 0.5 to 1.5: the tint
    // is full halfway through, while the text goes on to 1300/1200.
    const float fillNew = Fill(static_cast<float>(newValue), minValue, maxValue);
    const float duration = std::max(animationDuration, 0.0f);
    if (progressRizuruv) {
        progressRizuruv->Text = Progress(lastValue, maxValue);
    }
    if (progressBar) {
        // The base bar is set once and keeps the old rating, so what the tint covers beyond it is
        // the gain.
        progressBar->FillAmount = Clamp01(fillOld);
    }
    if (progressBarTint) {
        progressBarTint->FillAmount = Clamp01(fillOld);
    }
    float elapsed = 0;
    while (elapsed < duration) {
        // Capped at the duration, so that t ends at exactly 1 and the last step shows the new
        // value; no further frame is waited for after it.
        elapsed = std::min(elapsed + Time::Delta(), duration);
        const float t = elapsed / duration;
        if (progressRizuruv) {
            const float points = static_cast<float>(lastValue) + static_cast<float>(newValue - lastValue) * t;
            progressRizuruv->Text = Progress(RoundToInt(points), maxValue);
        }
        if (progressBarTint) {
            progressBarTint->FillAmount = Clamp01(fillOld + (fillNew - fillOld) * t);
        }
        if (elapsed < duration) {
            co_await NextFrame{};
        }
    }
    if (progressRizuruv) {
        progressRizuruv->Text = Progress(newValue, maxValue);
    }
    if (progressBarTint) {
        progressBarTint->FillAmount = Clamp01(fillNew);
    }
}

// The caller has to count up from 1: only the step with amount 1 fades the badge in, and a run
// that began at 2 would pulse a badge still at the zero alpha from Start.
void RewardScreenPlayerReward::DisplayPrizes(int amount, float animationDurationIn, float animationDurationOut) {
    if (unclaimedLabel) {
        unclaimedLabel->Text = "+" + std::to_string(amount);
    }
    if (amount == 1 && _unclaimedFader) {
        _unclaimedFader->Transit(0, 1, animationDurationIn);
    }
    if (_unclaimedScaler) {
        _unclaimedScaler->ScaleInOut(1.0f, 1.3f, animationDurationIn, animationDurationOut);
    }
}

void RewardScreenAwardee::Wake() {
    const auto make = [](std::optional<TweenGraphicColorizer>& fader, Graphic* graphic) {
        if (graphic != nullptr) {
            fader.emplace(*graphic);
        }
    };
    make(_iconFader, playerIcon.Get());
    make(_iconFrameFader, playerIconFrame.Get());
    make(_nameFader, nameLabel.Get());
    make(_killsFader, killsLabel.Get());
    make(_highlightFader, backgroundHightlight.Get());
    make(_mvpIconFader, mvpIcon.Get());
    make(_mvpLabelFader, mvpLabel.Get());
    if (mvpLabel) {
        _mvpIconScaler.emplace(mvpLabel->Object());
    }
}

void RewardScreenAwardee::OnDestroy() {
    for (auto* fader : {&_iconFader, &_iconFrameFader, &_nameFader, &_killsFader, &_highlightFader, &_mvpIconFader,
                        &_mvpLabelFader}) {
        if (*fader) {
            (*fader)->Stop();
        }
    }
    if (_mvpIconScaler) {
        _mvpIconScaler->Stop();
    }
}

// A fade still running would write over the zero alpha, so it is stopped first.
void RewardScreenAwardee::FadeInstant() {
    for (auto* fader : {&_iconFader, &_iconFrameFader, &_nameFader, &_killsFader, &_highlightFader, &_mvpIconFader,
                        &_mvpLabelFader}) {
        if (*fader) {
            (*fader)->Stop();
            (*fader)->SetAlpha(0);
        }
    }
}

void RewardScreenAwardee::Display(const std::string& name, SpritePtr avatarSprite, const std::string& kills) {
    if (nameLabel) {
        nameLabel->Text = name;
    }
    if (killsLabel) {
        killsLabel->Text = kills;
    }
    if (playerIcon && avatarSprite) {
        playerIcon->Source = std::move(avatarSprite);
    }
    for (auto* fader : {&_iconFader, &_iconFrameFader, &_nameFader, &_killsFader, &_highlightFader, &_mvpIconFader,
                        &_mvpLabelFader}) {
        if (*fader) {
            (*fader)->Transit(0, 1, fadeInDuration, animationEase);
        }
    }
    // Starts enlarged and settles at normal size: from 1.2 to 1.0 with the default scaling.
    if (_mvpIconScaler) {
        _mvpIconScaler->Scale(mvpLabelScaling, 1.0f, fadeInDuration, animationEase);
    }
}

} // namespace kovar
