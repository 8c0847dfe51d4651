#include "foundation/injection/initable_component.h"

#include "foundation/startup/game_init_state.h"

#include <algorithm>

namespace kovar {

void InitableComponent::Initialize(const SceneObject& object, bool recursive) {
    auto initables = recursive ? object.GetComponentsInChildren<IInitable>() : object.GetComponents<IInitable>();
    std::ranges::stable_sort(initables, {}, [](const Handle<IInitable>& initable) { return initable->Priority(); });
    for (const Handle<IInitable>& initable : initables) {
        initable->OnInitDone();
    }
}

void InitableComponent::OnInitDone() {
    if (!std::exchange(_initialized, true)) {
        BuildUp();
        SafeStart();
    }
}

void InitableComponent::Start() {
    if (*GameInitState::InitComplete) {
        OnInitDone();
    }
}

void InitableComponent::Update() {
    if (_initialized) {
        SafeUpdate();
    }
}

} // namespace kovar
