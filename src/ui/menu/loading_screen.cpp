/*
 * Fades the start-up cover out and then destroys its object, at once when there is no group to
 * fade.
 */
#include "ui/menu/loading_screen.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/label.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/tween_wrappers.h"

namespace kovar {

void LoadingScreen::Hide() {
    if (!Group) {
        Destroy(Object());
        return;
    }
    Group->BlocksRaycasts = false;
    // A repeated Hide restarts the fade instead of running two on one alpha.
    _tweener.Kill();
    _tweener = TweenAlpha(*Group, 0, FadeSeconds).OnComplete([this] { Destroy(Object()); });
}

void LoadingScreen::ShowFailure(const std::string& reason) {
    if (FailureLabel) {
        FailureLabel->Text = reason;
        FailureLabel->Object().SetActive(true);
    }
}

} // namespace kovar
