/*
 * Turns the repeated contact reports of a trigger collider into enter, stay and leave calls for
 * the user components on the reported objects. OnTriggerStay finds an object's users through the
 * cache in _visitors and stamps them with the frame number in _currentFrameObjects; PhysicsStep
 * compares those stamps with the present frame to choose between stay and leave. Destroying the
 * zone sends the leave calls that are still owed.
 */
#include "match/gameplay/round/trigger_extended.h"

#include "engine/physics/collider.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace kovar {

ITriggerUserExtended* TriggerExtended::User(const Handle<Component>& component) {
    return dynamic_cast<ITriggerUserExtended*>(component.Get());
}

TriggerExtended::Visitor& TriggerExtended::VisitorOf(SceneObject& object, std::int64_t frame) {
    auto found = std::ranges::find_if(_visitors, [&](const Visitor& each) { return each.Object == &object; });
    if (found == _visitors.end()) {
        // The inverted version cannot equal the real one, so the check below fills Users on the
        // first visit too.
        found = _visitors.insert(_visitors.end(), {.Object = object, .ComponentsVersion = ~object.ComponentsVersion()});
    }
    if (found->ComponentsVersion != object.ComponentsVersion()) {
        found->ComponentsVersion = object.ComponentsVersion();
        found->Users.clear();
        for (const std::unique_ptr<Component>& component : object.Components()) {
            if (dynamic_cast<ITriggerUserExtended*>(component.get())) {
                found->Users.push_back(component.get());
            }
        }
    }
    found->LastSeen = frame;
    return *found;
}

void TriggerExtended::OnTriggerStay(Collider& other) {
    const std::int64_t frame = Time::FrameCount();
    // Nothing below reports to this zone again, so the list stays as it is; a component that a user adds or removes
    // changes the version, and shows in the next frame.
    for (Component* component : VisitorOf(other.Object(), frame).Users) {
        const auto found =
            std::ranges::find(_currentFrameObjects, component, [](const Record& each) { return each.first.Get(); });
        if (found == _currentFrameObjects.end()) {
            dynamic_cast<ITriggerUserExtended*>(component)->OnEnter(*this);
            _currentFrameObjects.emplace_back(*component, frame);
        } else {
            found->second = frame;
        }
    }
}

void TriggerExtended::PhysicsStep() {
    const std::int64_t frame = Time::FrameCount();
    for (std::size_t i = 0; i < _currentFrameObjects.size(); ++i) {
        // A copy reached by index, since a call to the user could lengthen the list and move its
        // records.
        const auto [component, lastSeen] = _currentFrameObjects[i];
        ITriggerUserExtended* user = User(component);
        if (!user) {
            _objectsToRemove.push_back(component);
        } else if (frame < lastSeen + MaxFixedUpdatesPerNetSimulation) {
            // With a limit of 2, a user last seen in frame 10 still stays in frame 11 and leaves
            // in frame 12.
            user->OnStay(*this);
        } else {
            user->OnLeave(*this);
            _objectsToRemove.push_back(component);
        }
    }
    // Erased after the loop, because erasing inside it would shift the indices and skip a record.
    for (const Handle<Component>& gone : _objectsToRemove) {
        std::erase_if(_currentFrameObjects, [&](const Record& each) { return each.first == gone; });
    }
    _objectsToRemove.clear();
    std::erase_if(_visitors, [frame](const Visitor& each) {
        return !each.Object || frame >= each.LastSeen + MaxFixedUpdatesPerNetSimulation;
    });
}

void TriggerExtended::OnDestroy() {
    // The list is emptied before the calls, so OnLeave runs while the zone holds no records.
    for (const auto& [component, lastSeen] : std::exchange(_currentFrameObjects, {})) {
        if (ITriggerUserExtended* user = User(component)) {
            user->OnLeave(*this);
        }
    }
}

} // namespace kovar
