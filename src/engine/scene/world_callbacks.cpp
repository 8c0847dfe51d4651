/*
 * Runs the callbacks of components and the steps of routines. Enlist queues a component for its
 * Start and lists it in the passes it wants; RunPass first runs the waiting Starts, then calls the
 * members in execution order. A component that stops being live stays listed until
 * DropIdleMembers, so _live is checked before each of these calls.
 */
#include "engine/core/console.h"
#include "engine/core/stable_sort.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace kovar {

void World::Enlist(Component& component) {
    // RunPass skips a component that carries the current number, so one enabled in the middle of a
    // pass waits for the next pass.
    component._enabledInPass = _passNumber;
    if (!component._started) {
        _starting.push_back(&component);
    }
    for (size_t i = 0; i < _passes.size(); ++i) {
        const unsigned bit = Component::Bit(static_cast<ComponentPass>(i));
        // A component enabled again before its idle entry was dropped is still listed; a second
        // entry would call it twice a pass.
        if ((component._wantedPasses & ~component._listedPasses & bit) != 0) {
            component._listedPasses |= bit;
            _passes[i].Members.push_back(&component);
        }
    }
}

void World::RunStarts() {
    while (!_starting.empty()) {
        // A Start may enable more components. They land in the emptied queue and form the next
        // batch, so execution order holds within a batch only.
        std::vector<Component*> batch = std::exchange(_starting, {});
        SortByExecutionOrder(batch);
        for (Component* component : batch) {
            // A component that is not live keeps _started false, so Enlist can queue it again. The
            // flag is set before the call, so a second entry in the queue does nothing.
            if (component->_live && !std::exchange(component->_started, true)) {
                Guarded([component] { component->Start(); });
            }
        }
    }
}

void World::RunPass(ComponentPass pass) {
    // The pass is the index here, so the order has to match the values of ComponentPass.
    static constexpr std::array callbacks{&Component::PhysicsStep, &Component::Update, &Component::LateUpdate};
    const auto callback = callbacks[static_cast<size_t>(pass)];

    RunStarts();
    PassList& list = _passes[static_cast<size_t>(pass)];
    if (list.SortedCount < list.Members.size()) {
        // Components come and go in most frames: sorting only the newcomers and merging them in keeps the order that
        // a stable sort of the whole list would give.
        const auto newcomers = list.Members.begin() + static_cast<std::ptrdiff_t>(list.SortedCount);
        std::vector<Component*> joined(newcomers, list.Members.end());
        SortByExecutionOrder(joined);
        std::ranges::copy(joined, newcomers);
        std::inplace_merge(list.Members.begin(), newcomers, list.Members.end(), IsEarlier);
        list.SortedCount = list.Members.size();
    }
    // Raised after RunStarts, so that components enabled by a Start still take part in this pass.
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
    // The count is fixed first: a routine scheduled by another waits for the next call. Stopped
    // ones are erased after the loop, which keeps the indices valid.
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

bool World::IsEarlier(const Component* a, const Component* b) {
    return a->ExecutionOrder() < b->ExecutionOrder();
}

void World::SortByExecutionOrder(std::vector<Component*>& components) {
    StableSort(std::span(components), IsEarlier);
}

void World::DropIdleMembers(ComponentPass pass) {
    const unsigned bit = Component::Bit(pass);
    PassList& list = _passes[static_cast<size_t>(pass)];
    if (list.DeparturesSeen == _departures) {
        return; // a steady frame: nobody has left since the last look
    }
    list.DeparturesSeen = _departures;
    const auto isIdle = [bit](const Component* component) {
        return !component->_live || (component->_wantedPasses & bit) == 0;
    };
    // Leaving keeps the order of those that stay, so the sorted part only shrinks by those that left it.
    list.SortedCount -= static_cast<std::size_t>(std::count_if(
        list.Members.begin(), list.Members.begin() + static_cast<std::ptrdiff_t>(list.SortedCount), isIdle));
    // Erasing comes after the count, which needs the old positions. With 5 of 7 members sorted and
    // those at 1 and 6 idle, 4 of 5 remain sorted.
    std::erase_if(list.Members, [&](Component* component) {
        const bool idle = isIdle(component);
        if (idle) {
            // Without this, Enlist would take the component as still listed and never add it
            // again.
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
