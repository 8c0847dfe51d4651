#pragma once

// The animated parts of the reward screen: the league panel (its name, the points gained, the bar over the league's
// band with the gain tinted on top, the badge of prizes now waiting) and one card of the match's best players.
// Routines run on the component that starts them; frame time is the game's.

#include "engine/animation/tween.h"
#include "engine/canvas/sprite.h"
#include "engine/scene/component.h"
#include "ui/framework/tween_wrappers.h"

#include <optional>
#include <string>

namespace kovar {

class CanvasGroup;
class ImageView;
class Label;

/// "+{0}" for a gain, and a loss as it stands: "-5", never "+-5".
std::string SignedPoints(int points);

class RewardScreenPlayerReward final : public Component {
public:
    Handle<Label> nameLabel;
    Handle<Label> increaseLabel;
    Handle<Label> progressRizuruv;
    Handle<ImageView> progressBar;
    Handle<ImageView> progressBarTint;
    Handle<CanvasGroup> unclaimedIcon;
    Handle<Label> unclaimedLabel;

    /// The league's name, faded in over `animationDuration`.
    void DisplayLabel(const std::string& text, float animationDuration);
    /// The bar from `lastValue` to `newValue` within [minValue, maxValue]: the base stays, the tint grows.
    Routine DisplayProgresBarRoutine(int lastValue, int newValue, int minValue, int maxValue, float animationDuration);
    /// Counts the points up to `value` over `animationDuration`.
    Routine DisplayIncreaseRizuruvRoutine(int value, float animationDuration);
    /// One step of the badge: its text, faded in at 1, and a pulse.
    void DisplayPrizes(int amount, float animationDurationIn, float animationDurationOut);

private:
    void Wake() override;
    void Start() override;
    void OnDestroy() override;

    std::optional<TweenGraphicColorizer> _nameFader;
    std::optional<TweenCanvasFader> _unclaimedFader;
    std::optional<TweenTransformer> _unclaimedScaler;
};

class RewardScreenAwardee final : public Component {
public:
    Handle<ImageView> playerIcon;
    Handle<ImageView> playerIconFrame;
    Handle<Label> nameLabel;
    Handle<Label> killsLabel;
    Handle<ImageView> backgroundHightlight;
    Handle<ImageView> mvpIcon;
    Handle<Label> mvpLabel;
    float mvpLabelScaling = 1.2f;
    float fadeInDuration = 0.7f;
    Ease animationEase = Ease::Flash;

    void FadeInstant();
    /// A null sprite keeps the icon that the card has.
    void Display(const std::string& name, SpritePtr avatarSprite, const std::string& kills);

private:
    void Wake() override;
    void OnDestroy() override;

    std::optional<TweenGraphicColorizer> _iconFader;
    std::optional<TweenGraphicColorizer> _iconFrameFader;
    std::optional<TweenGraphicColorizer> _nameFader;
    std::optional<TweenGraphicColorizer> _killsFader;
    std::optional<TweenGraphicColorizer> _highlightFader;
    std::optional<TweenGraphicColorizer> _mvpIconFader;
    std::optional<TweenGraphicColorizer> _mvpLabelFader;
    std::optional<TweenTransformer> _mvpIconScaler;
};

} // namespace kovar
