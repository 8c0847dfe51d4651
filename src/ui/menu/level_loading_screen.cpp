/*
 * Runs two fades side by side, one on the canvas group and one on the hint. Enabling the screen
 * clears the fully-shown flag, restarts both and draws a new hint, while the picture is set
 * separately through ShowMap. Both directions of the main fade share one tween, so starting either
 * kills the other, and closing waits for the fade-out's callback.
 */
#include "ui/menu/level_loading_screen.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/core/console.h"
#include "engine/scene/time.h"
#include "foundation/localization/localization.h"
#include "ui/framework/i_gui.h"
#include "ui/framework/tween_wrappers.h"

namespace kovar {

void LevelLoadingScreen::Wake() {
    BuildUp();
    _random.Seed(static_cast<std::uint64_t>(Time::UtcNow()));
    if (hint) {
        hintFader.emplace(*hint);
    }
}

void LevelLoadingScreen::OnEnable() {
    _shownFully = false;
    if (canvasGroup) {
        canvasGroup->Alpha = 0;
        hideTweener.Kill();
        hideTweener = TweenAlpha(*canvasGroup, 1, FadeInSeconds).OnComplete([this] {
            _shownFully = true;
            OnAnimCompleted.Raise();
        });
    }
    if (!hintsKeys.empty() && hintLabel && localization) {
        const std::string& key = _random.Pick(hintsKeys);
        hintLabel->Text = localization->Get(hintLabelKey) + " " + localization->Get(key);
    }
    // Covers a hint that was assigned only after Wake had run.
    if (!hintFader && hint) {
        hintFader.emplace(*hint);
    }
    if (hintFader) {
        hintFader->Transit(0, 1, HintSeconds, Ease::Flash);
    }
}

void LevelLoadingScreen::ShowMap(const std::string& mapName) {
    if (!levelView) {
        Console::Error("Can't ShowMap: {} level screenshots count: {}", mapName, levelSplashscreens.size());
        return;
    }
    // Null entries are passed over before a name is read.
    const auto found = std::ranges::find_if(levelSplashscreens,
                                            [&](const SpritePtr& sprite) { return sprite && sprite->Name == mapName; });
    levelView->Source = found != levelSplashscreens.end() ? *found : defaultSplashscreen;
}

void LevelLoadingScreen::HideWithFade() {
    if (!canvasGroup) {
        _gui->Close(Handle<SceneObject>(Object()));
        return;
    }
    hideTweener.Kill();
    hideTweener =
        TweenAlpha(*canvasGroup, 0, FadeOutSeconds).OnComplete([this] { _gui->Close(Handle<SceneObject>(Object())); });
    // The hint is the brightest thing on the screen and would still be read over the menu as it comes through.
    if (hintFader && hint) {
        // Starts from the present alpha, so hiding while the hint is still coming in does not make
        // it jump to full first.
        hintFader->Transit(hint->Alpha, 0, HintSeconds, Ease::Flash);
    }
}

void LevelLoadingScreen::OnDestroy() {
    // The tweens' callbacks capture this, so they must not outlive the screen.
    hideTweener.Kill();
    showTweener.Kill();
    if (hintFader) {
        hintFader->Stop();
    }
}

} // namespace kovar
