#include "match/gameplay/round/trigger_extended.h"

#include "engine/physics/collider.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace kovar {

ITriggerUserExtended* TriggerExtended::User(const Handle<Component>& component) {
    return dynamic_cast<ITriggerUserExtended*>(component.Get());
}

void TriggerExtended::OnTriggerStay(Collider& other) {
    const std::int64_t frame = Time::FrameCount();
    for (const std::unique_ptr<Component>& component : other.Object().Components()) {
        auto* user = dynamic_cast<ITriggerUserExtended*>(component.get());
        if (!user) {
            continue;
        }
        const auto found = std::ranges::find(_currentFrameObjects, component.get(),
                                             [](const Record& each) { return each.first.Get(); });
        if (found == _currentFrameObjects.end()) {
            user->OnEnter(*this);
            _currentFrameObjects.emplace_back(*component, frame);
        } else {
            found->second = frame;
        }
    }
}

void TriggerExtended::PhysicsStep() {
    const std::int64_t frame = Time::FrameCount();
    for (std::size_t i = 0; i < _currentFrameObjects.size(); ++i) {
        const auto [component, lastSeen] = _currentFrameObjects[i];
        ITriggerUserExtended* user = User(component);
        if (!user) {
            _objectsToRemove.push_back(component);
        } else if (frame < lastSeen + MaxFixedUpdatesPerNetSimulation) {
            user->OnStay(*this);
        } else {
            user->OnLeave(*this);
            _objectsToRemove.push_back(component);
        }
    }
    for (const Handle<Component>& gone : _objectsToRemove) {
        std::erase_if(_currentFrameObjects, [&](const Record& each) { return each.first == gone; });
    }
    _objectsToRemove.clear();
}

void TriggerExtended::OnDestroy() {
    for (const auto& [component, lastSeen] : std::exchange(_currentFrameObjects, {})) {
        if (ITriggerUserExtended* user = User(component)) {
            user->OnLeave(*this);
        }
    }
}

} // namespace kovar
