#pragma once

#include "engine/scene/component.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kovar {

class TimelinePlayer;
class TimelineUserController;

/// One of the menu's cinematics.
struct TimelineScene {
    Handle<TimelinePlayer> director;
    Handle<SceneObject> sceneRoot;
};

/// Plays the menu's cinematics one after the other. Each visit, and each start of the game, goes on with the one
/// after the cinematic shown last.
class TimelineAnimationSwitcher final : public Component {
public:
    static constexpr std::string_view MenuSceneIndexKey = "MenuSceneIndex";

    /// The cinematic shown last; -1 before the first.
    static int SceneIndex();
    /// Stored at once.
    static void SetSceneIndex(int index);

    Handle<TimelineUserController> userController;
    /// At least one.
    std::vector<TimelineScene> scenes;
    std::optional<TimelineScene> currentScene;
    /// Where the current scene was paused while the menu showed something else.
    float pausedAt = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDirectorStopped();
};

} // namespace kovar
