/*
 * Finds an entity's properties by path and tells subscribers and the animator of changes. Bit n of
 * _unannounced marks _properties[n] until RunCallbacks announces it. Animate is a separate pass
 * over _animated and does nothing without an animator.
 */
#include "engine/net/entity_state.h"

#include "engine/net/network_error.h"
#include "engine/net/property_mask.h"

#include <fmt/format.h>

namespace kovar::net {

Property& EntityState::GetProperty(std::string_view path) const {
    for (Property* property : _properties) {
        if (property->Path() == path) {
            return *property;
        }
    }
    throw NetworkError(fmt::format("The state has no property '{}'", path));
}

void EntityState::RemoveCallback(std::string_view path, const Tracked* subscriber) {
    GetProperty(path).Changed.Unsubscribe(subscriber);
}

void EntityState::RemoveAllCallbacks() {
    for (Property* property : _properties) {
        property->Changed.Clear();
    }
}

void EntityState::RunCallbacks() {
    // What a callback changes is announced too, but callbacks that feed each other must not hang the tick.
    constexpr int maxRounds = 8;
    for (int round = 0; round < maxRounds && _unannounced != 0; ++round) {
        // The mask is emptied before the calls, so a bit set by a callback waits for the next
        // round. Bits left after eight rounds stay for the next call.
        ForEachIndex(std::exchange(_unannounced, 0), [&](int index) { _properties[index]->Announce(_animator.Get()); });
    }
}

void EntityState::Animate(float deltaTime) const {
    if (Animator* animator = _animator.Get()) {
        for (const Property* property : _animated) {
            property->Animate(*animator, deltaTime);
        }
    }
}

} // namespace kovar::net
