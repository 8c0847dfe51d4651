#pragma once

#include "engine/physics/contact_handlers.h"
#include "engine/scene/component.h"

namespace kovar {

/// Turns the reports of its object's trigger collider into events. Every enter is matched by one exit, also when the
/// collider vanishes or the detector is disabled; the exit of a destroyed collider carries a null handle.
class TriggerDetector : public Component, public ITriggerHandler {
public:
    Event<const Handle<Collider>&> onTriggerEnter;
    Event<const Handle<Collider>&> onTriggerStay;
    Event<const Handle<Collider>&> onTriggerExit;

protected:
    void OnDisable() override;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void PhysicsStep() override;
    void Exit(std::size_t index);

    std::vector<Handle<Collider>> _entered;
};

} // namespace kovar
