/*
 * Keeps a list of the colliders inside the trigger and takes each departure through Exit, which
 * removes the entry before it raises the event. Physics steps sweep the list for colliders that
 * were destroyed or switched off, and disabling drains it.
 */
#include "foundation/toolkit/trigger_detector.h"

#include "engine/physics/collider.h"

#include <algorithm>

namespace kovar {

void TriggerDetector::OnTriggerEnter(Collider& other) {
    // Listed before the event, so a handler that disables the detector still gets the matching
    // exit.
    _entered.emplace_back(other);
    onTriggerEnter.Raise(other);
}

void TriggerDetector::OnTriggerStay(Collider& other) {
    if (onTriggerStay.HasSubscribers()) {
        onTriggerStay.Raise(other);
    }
}

void TriggerDetector::OnTriggerExit(Collider& other) {
    const auto found = std::find(_entered.begin(), _entered.end(), &other);
    // A collider that the sweep or OnDisable has already removed is not found, so a late report
    // raises no second exit.
    if (found != _entered.end()) {
        Exit(found - _entered.begin());
    }
}

void TriggerDetector::PhysicsStep() {
    // A handler may disable the detector, which empties the list.
    for (std::size_t i = _entered.size(); i-- > 0 && i < _entered.size();) {
        // The walk goes backwards, so erasing entry i does not shift those still to be visited.
        const Collider* collider = _entered[i].Get();
        if (!collider || !collider->IsActiveAndEnabled()) {
            Exit(i);
        }
    }
}

void TriggerDetector::OnDisable() {
    while (!_entered.empty()) {
        Exit(_entered.size() - 1);
    }
}

void TriggerDetector::Exit(std::size_t index) {
    // A copy, because the erase destroys the list's own handle.
    const Handle<Collider> collider = _entered[index];
    _entered.erase(_entered.begin() + static_cast<std::ptrdiff_t>(index));
    onTriggerExit.RaiseGuarded(collider);
}

} // namespace kovar
