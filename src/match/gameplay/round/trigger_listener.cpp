/*
 * Narrows the enter and exit events of a trigger to colliders that carry a TriggerDispatcher with
 * a wanted sub-tag. Entered remembers the collider with its dispatcher, and Exited looks the pair
 * up there instead of asking the collider again, so an exit is raised just for what was let in.
 */
#include "match/gameplay/round/trigger_listener.h"

#include "engine/physics/collider.h"

#include <algorithm>

namespace kovar {

void TriggerDispatcher::Wake() {
    _collider = GetComponent<Collider>();
    if (!_owner) {
        _owner = Object();
    }
}

void TriggerListener::Wake() {
    onTriggerEnter.Subscribe(this, &TriggerListener::Entered);
    onTriggerExit.Subscribe(this, &TriggerListener::Exited);
}

void TriggerListener::OnDestroy() {
    onTriggerEnter.Unsubscribe(this);
    onTriggerExit.Unsubscribe(this);
}

void TriggerListener::Entered(const Handle<Collider>& collider) {
    if (!collider) {
        return;
    }
    const Handle<TriggerDispatcher> dispatcher = collider->GetComponent<TriggerDispatcher>();
    if (!dispatcher || std::ranges::find(_subTags, dispatcher->subtag()) == _subTags.end()) {
        return;
    }
    // A collider reported twice keeps one entry, though the enter event is raised both times.
    if (std::ranges::find(_entered, collider, &Entry::Collider) == _entered.end()) {
        _entered.push_back({collider, dispatcher});
    }
    onEnterTrigger.Raise(*dispatcher);
}

void TriggerListener::Exited(const Handle<Collider>& collider) {
    // A destroyed collider leaves with a null handle: whatever of ours has gone with it is forgotten silently.
    std::erase_if(_entered, [](const Entry& each) { return !each.Collider; });
    const auto found = std::ranges::find(_entered, collider, &Entry::Collider);
    if (!collider || found == _entered.end()) {
        return;
    }
    // Copied out first, since the erase invalidates found; the entry is gone before the handlers
    // run.
    const Handle<TriggerDispatcher> dispatcher = found->Dispatcher;
    _entered.erase(found);
    if (dispatcher) {
        onExitTrigger.Raise(*dispatcher);
    }
}

} // namespace kovar
