#pragma once

#include "engine/physics/contact_handlers.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kovar {

class TriggerExtended;

/// A component that hears when its own object comes into, stays in and leaves a TriggerExtended zone.
class ITriggerUserExtended {
public:
    virtual void OnEnter(TriggerExtended& trigger) = 0;
    virtual void OnStay(TriggerExtended& trigger) = 0;
    virtual void OnLeave(TriggerExtended& trigger) = 0;

protected:
    ~ITriggerUserExtended() = default;
};

/// A zone on the object of a trigger collider that tells the ITriggerUserExtended components on each collider's own
/// object (not its root, nor its children; triggers included) when they enter, stay and leave. A user that is not
/// reported for MaxFixedUpdatesPerNetSimulation rendered frames has left.
class TriggerExtended : public Component, public ITriggerHandler {
public:
    static constexpr int MaxFixedUpdatesPerNetSimulation = 2;

    TriggerExtended() { _objectsToRemove.reserve(16); }

protected:
    void PhysicsStep() override;
    void OnDestroy() override;

private:
    using Record = std::pair<Handle<Component>, std::int64_t>;

    void OnTriggerStay(Collider& other) override;
    static ITriggerUserExtended* User(const Handle<Component>& component);

    std::vector<Record> _currentFrameObjects;
    std::vector<Handle<Component>> _objectsToRemove;
};

} // namespace kovar
