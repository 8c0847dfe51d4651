#pragma once

// Covers the way into a match and the way back: a splash picture of the map and a random gameplay hint. It fades in
// over 2 s and then raises OnAnimCompleted; HideWithFade fades it out over 3 s and closes it, the hint first, in the
// time that the hint took to come. A screen destroyed during a fade never completes it.

#include "engine/animation/tween.h"
#include "engine/canvas/sprite.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "ui/framework/tween_wrappers.h"

#include <optional>
#include <string>
#include <vector>

namespace kovar {

class CanvasGroup;
class IGui;
class ILocalization;
class ImageView;
class Label;

class LevelLoadingScreen final : public Component, public Injectable {
public:
    static constexpr float FadeInSeconds = 2;
    static constexpr float FadeOutSeconds = 3;
    static constexpr float HintSeconds = 0.7f;

    Event<> OnAnimCompleted;

    Handle<CanvasGroup> canvasGroup;
    /// One picture per map, named exactly as the map's scene.
    std::vector<SpritePtr> levelSplashscreens;
    SpritePtr defaultSplashscreen;
    Handle<ImageView> levelView;
    Handle<CanvasGroup> hint;
    Handle<Label> hintLabel;
    std::string hintLabelKey = "tutorial_hint_label";
    std::vector<std::string> hintsKeys;

    /// The fade-in has finished.
    bool IsShownFully() const { return _shownFully; }
    void ShowMap(const std::string& mapName);
    void HideWithFade();

private:
    void Wake() override;
    void OnEnable() override;
    void OnDestroy() override;

    Dependency<ILocalization> localization{this};
    Dependency<IGui> _gui{this};
    /// The fade in as well as the fade out.
    Tween hideTweener;
    /// Nothing starts it; it is killed with the screen all the same.
    Tween showTweener;
    /// Over hint, made when the screen wakes.
    std::optional<TweenCanvasFader> hintFader;
    bool _shownFully = false;
    /// What is only seen draws from a generator of its own.
    Random _random;
};

} // namespace kovar
