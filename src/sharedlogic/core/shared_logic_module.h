#pragma once

#include "foundation/injection/dependency.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/core/serializer.h"

#include <string_view>
#include <vector>

namespace kovar {

class ISharedLogicModule : public Tracked, public Injectable {
public:
    virtual Bytes SerializedState() = 0;
    virtual void SetSerializedState(ByteView bytes) = 0;
    /// Gives it the state of a new player.
    virtual void MakeDefaultState() = 0;
    /// For debugging views.
    virtual ConstValueRef StateView() const = 0;
    /// Modules get their states from the highest priority down.
    virtual int MakeDefaultStatePriority() const { return 1; }
    /// It has its dependencies, but no module has its state yet.
    virtual void OnDependenciesResolved() {}
    /// The operations that read it without changing it, as the developers' tools list them.
    virtual std::vector<std::string_view> Queries() const { return {}; }
};

/// A part of the profile: a state record and the rules that change it.
///
/// Anyone may read a module. Its commands and whatever else changes it are for the command table and for other modules
/// alone: a change made any other way never reaches the backend, and the next hash check fails.
template <class TState>
class SharedLogicModule : public ISharedLogicModule {
public:
    explicit SharedLogicModule(kovar::Container& container)
        : Container(container), _sharedLogic(*container.Resolve<ISharedLogic>()) {}

    Bytes SerializedState() override { return Serializer().Serialize(State); }
    void SetSerializedState(ByteView bytes) override { State = Serializer().template Deserialize<TState>(bytes); }
    void MakeDefaultState() override { State = TState(); }
    ConstValueRef StateView() const override { return State; }

    TState RawState() const { return CloneMessagePackObject(State); }
    Ticks CommandTimestamp() const { return _sharedLogic.CommandTimestamp(); }
    void Log(const std::string& message) const { _sharedLogic.Log(message); }

    template <class T>
    T CloneMessagePackObject(const T& value) const {
        return Serializer().template Deserialize<T>(Serializer().Serialize(value));
    }

protected:
    ISharedLogic& SharedLogic() const { return _sharedLogic; }
    IScheduledActionCaller& ScheduledActionCaller() const { return _sharedLogic; }
    const ISerializer& Serializer() const { return _sharedLogic.Serializer(); }

    TState State;
    kovar::Container& Container;

private:
    ISharedLogic& _sharedLogic;
};

} // namespace kovar
