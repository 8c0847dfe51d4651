/*
 * Cycles through a list of cinematics: when the running one stops, its root is hidden, the next
 * index is stored and that scene is shown and played. Start enters by the same path with no
 * current scene, so the stored index decides where the cycle resumes.
 */
#include "ui/menu_scene/timeline_animation_switcher.h"

#include "engine/animation/timeline.h"
#include "engine/io/preferences.h"
#include "ui/menu_scene/timeline_user_controller.h"

namespace kovar {

int TimelineAnimationSwitcher::SceneIndex() {
    return Preferences::GetInt(MenuSceneIndexKey, -1);
}

void TimelineAnimationSwitcher::SetSceneIndex(int index) {
    Preferences::SetInt(MenuSceneIndexKey, index);
    Preferences::Save();
}

void TimelineAnimationSwitcher::Start() {
    for (const TimelineScene& scene : scenes) {
        if (scene.sceneRoot) {
            scene.sceneRoot->SetActive(false);
        }
    }
    OnDirectorStopped();
}

void TimelineAnimationSwitcher::OnDestroy() {
    if (currentScene && currentScene->director) {
        currentScene->director->Stopped.Unsubscribe(this);
    }
}

void TimelineAnimationSwitcher::OnDirectorStopped() {
    if (currentScene) {
        if (currentScene->director) {
            currentScene->director->Stopped.Unsubscribe(this);
        }
        if (currentScene->sceneRoot) {
            currentScene->sceneRoot->SetActive(false);
        }
    }
    if (scenes.empty()) {
        return;
    }
    // Signed, so that a negative sum stays negative until the count is added: with 3 scenes a
    // stored -1 gives 0, 2 wraps to 0 and -5 gives 2.
    const int count = static_cast<int>(scenes.size());
    // A stored index from a longer list, or a damaged one, still lands on a scene.
    const int next = (((SceneIndex() + 1) % count) + count) % count;
    // Stored before playback, so that leaving halfway through still moves on to the following
    // scene next time.
    SetSceneIndex(next);
    currentScene = scenes[static_cast<size_t>(next)];
    if (!currentScene->sceneRoot || !currentScene->director) {
        return;
    }
    currentScene->sceneRoot->SetActive(true);
    currentScene->director->Stopped.Subscribe(this, [this](ClipPlayer&) { OnDirectorStopped(); });
    currentScene->director->Play();
    if (userController) {
        userController->Init(*currentScene->director);
    }
}

} // namespace kovar
