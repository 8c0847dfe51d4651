#include "engine/core/console.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace kovar {

void World::Enlist(Component& component) {
    component._enabledInPass = _passNumber;
    if (!component._started) {
        _starting.push_back(&component);
    }
    for (size_t i = 0; i < _passes.size(); ++i) {
        const unsigned bit = Component::Bit(static_cast<ComponentPass>(i));
        if ((component._wantedPasses & ~component._listedPasses & bit) != 0) {
            component._listedPasses |= bit;
            _passes[i].Members.push_back(&component);
            _passes[i].IsSorted = false;
        }
    }
}

void World::RunStarts() {
    while (!_starting.empty()) {
        std::vector<Component*> batch = std::exchange(_starting, {});
        SortByExecutionOrder(batch);
        for (Component* component : batch) {
            if (component->_live && !std::exchange(component->_started, true)) {
                Guarded([component] { component->Start(); });
            }
        }
    }
}

void World::RunPass(ComponentPass pass) {
    static constexpr std::array callbacks{&Component::PhysicsStep, &Component::Update, &Component::LateUpdate};
    const auto callback = callbacks[static_cast<size_t>(pass)];

    RunStarts();
    PassList& list = _passes[static_cast<size_t>(pass)];
    if (!std::exchange(list.IsSorted, true)) {
        SortByExecutionOrder(list.Members);
    }
    ++_passNumber;
    for (size_t i = 0; i < list.Members.size(); ++i) { // the list grows under the loop
        Component& component = *list.Members[i];
        if (component._live && component._enabledInPass != _passNumber) {
            Guarded([&] { (component.*callback)(); });
        }
    }
    DropIdleMembers(pass);
}

void World::Schedule(std::shared_ptr<detail::StartedRoutine> routine) {
    _routines.push_back(std::move(routine));
}

void World::ResumeRoutines(RoutinePhase phase) {
    for (size_t i = 0, count = _routines.size(); i < count; ++i) {
        _routines[i]->ResumeIfDue(phase);
    }
    std::erase_if(_routines, [](const auto& routine) { return routine->IsStopped; });
}

void World::AnnounceFocus(bool focused) {
    Announce([focused](Component& component) { component.OnApplicationFocus(focused); });
}

void World::AnnouncePause(bool paused) {
    Announce([paused](Component& component) { component.OnApplicationPause(paused); });
}

void World::AnnounceQuit() {
    Announce([](Component& component) { component.OnApplicationQuit(); });
}

void World::SortByExecutionOrder(std::vector<Component*>& components) {
    std::stable_sort(components.begin(), components.end(),
                     [](const Component* a, const Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
}

void World::DropIdleMembers(ComponentPass pass) {
    const unsigned bit = Component::Bit(pass);
    std::erase_if(_passes[static_cast<size_t>(pass)].Members, [bit](Component* component) {
        const bool idle = !component->_live || (component->_wantedPasses & bit) == 0;
        if (idle) {
            component->_listedPasses &= ~bit;
        }
        return idle;
    });
}

void World::Announce(const std::function<void(Component&)>& call) {
    for (const Handle<Component>& component : Scenes::FindComponents<Component>()) {
        Guarded([&] { call(*component); });
    }
}

} // namespace kovar
