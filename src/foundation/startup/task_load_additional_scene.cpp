/*
 * Loads the scene additively in a routine run by the update provider, then looks it up by name to
 * decide between completion and failure.
 */
#include "foundation/startup/task_load_additional_scene.h"

#include "engine/scene/scenes.h"
#include "foundation/updates/update_provider.h"

namespace kovar {

void TaskLoadAdditionalScene::Run() {
    BuildUp();
    _loading = _updateProvider->StartRoutine(Load());
}

Routine TaskLoadAdditionalScene::Load() {
    co_await Scenes::Load(_sceneName, LoadMode::Additive);
    if (const Handle<Scene> scene = Scenes::Find(_sceneName)) {
        Scenes::SetActive(*scene);
        // The scene is already active here, so tasks that start inside this call find it so.
        Complete();
    } else {
        OnFailed.Raise(*this, std::runtime_error("The scene \"" + _sceneName + "\" did not load"));
    }
}

} // namespace kovar
