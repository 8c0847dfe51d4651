#pragma once

#include "engine/net/entity.h"

namespace kovar::net {

class Command;

/// A component anywhere in an entity's template that takes part in its life. The behaviours of an entity are called
/// in the template's order, parents first, whether they are enabled or not.
class EntityBehaviourBase : public Component {
public:
    /// Usable from Wake on. Throws on an object that is not part of an entity.
    Entity& GetEntity() const;
    /// Null on an object that is not part of an entity.
    Handle<Entity> FindEntity() const;

    /// After Wake and OnEnable, before Start. On a client the state has its values, and HasControl is already right.
    virtual void Attached() {}
    /// The object lives on until the end of the frame.
    virtual void Detached() {}
    virtual void ControlGained() {}
    virtual void ControlLost() {}

    /// Each tick on the server.
    virtual void SimulateOwner() { _ignoredCalls |= Bit(TickCall::SimulateOwner); }
    /// Each tick on the peer that has control: the place to queue input.
    virtual void SimulateController() { _ignoredCalls |= Bit(TickCall::SimulateController); }
    /// With `resetState`, go back to the command's result, which is the server's. Otherwise act on its input and fill
    /// its result.
    virtual void ExecuteCommand(Command& /*command*/, bool /*resetState*/) {
        _ignoredCalls |= Bit(TickCall::ExecuteCommand);
    }

    /// The calls that come many times a tick. An entity has many behaviours and few of them take each call, so one
    /// that has been seen to leave a call as it was not given it again.
    enum class TickCall : unsigned char { SimulateOwner, SimulateController, ExecuteCommand, Count };
    bool Ignores(TickCall call) const { return (_ignoredCalls & Bit(call)) != 0; }

private:
    static constexpr unsigned Bit(TickCall call) { return 1u << static_cast<unsigned>(call); }

    mutable Handle<Entity> _entity;
    unsigned _ignoredCalls = 0;
};

/// `Base` with typed access to the entity's state.
template <class TState = EntityState, class Base = EntityBehaviourBase>
class EntityBehaviour : public Base {
public:
    /// Usable from Wake on, and still after Detached.
    TState& State() const {
        if (!_state) {
            _state = &this->GetEntity().template State<TState>();
        }
        return *_state;
    }

private:
    mutable TState* _state = nullptr;
};

} // namespace kovar::net
