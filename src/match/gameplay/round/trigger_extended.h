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

    /// The users on an object that was reported lately, as of its components' version: an object stays for many
    /// frames, and it is searched only when its components change.
    struct Visitor {
        Handle<SceneObject> Object;
        std::uint32_t ComponentsVersion = 0;
        std::int64_t LastSeen = 0;
        std::vector<Component*> Users;
    };

    void OnTriggerStay(Collider& other) override;
    static ITriggerUserExtended* User(const Handle<Component>& component);
    Visitor& VisitorOf(SceneObject& object, std::int64_t frame);

    std::vector<Record> _currentFrameObjects;
    std::vector<Handle<Component>> _objectsToRemove;
    std::vector<Visitor> _visitors;
};

} // namespace kovar
