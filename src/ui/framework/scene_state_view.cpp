/*
 * Collects state views from the scenes' root objects, and forwards a view's bool event as separate
 * On and Off events.
 */
#include "ui/framework/scene_state_view.h"

#include "engine/scene/world.h"

namespace kovar {

std::vector<Handle<SceneStateView>> SceneStateView::FindAll() {
    std::vector<Handle<SceneStateView>> views;
    for (const SceneObject* root : World::Current().AllRoots()) {
        const auto found = root->GetComponentsInChildren<SceneStateView>(Search::IncludeInactive);
        views.insert(views.end(), found.begin(), found.end());
    }
    return views;
}

void SceneStateViewDispatcher::Wake() {
    // Needs a SceneStateView on the same object, since the result is used without a check.
    GetComponent<SceneStateView>()->OnValueChanged.Subscribe(this, [this](bool on) { (on ? On : Off).Raise(); });
}

} // namespace kovar
