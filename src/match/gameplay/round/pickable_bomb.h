#pragma once

#include "engine/net/entity_behaviour.h"
#include "engine/physics/contact_handlers.h"
#include "match/gameplay/component_registry.h"
#include "match/net/match_states.h"

namespace kovar {

class BoxCollider;

/// Lists the dropped bombs, so that the round controller can clear them away.
class PickableBombRegistry final : public ComponentRegistry<PickableBombRegistry> {};

/// The dropped bomb, which a living attacker without one takes by touching it. Once no living human attacker is
/// left, its pick-up volume grows to reach the bots wherever they are.
class PickableBomb final : public net::EntityBehaviour<IPickableBomb>, public ITriggerHandler {
public:
    static constexpr float ExpandedSize = 1000;

    /// The pick-up volume, a trigger on this object.
    Handle<BoxCollider> collider;

private:
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    Routine CheckLiving();

    RoutineHandle checkLivingRoutine;
};

} // namespace kovar
