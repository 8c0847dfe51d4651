#pragma once

#include "engine/core/event.h"
#include "engine/core/scope_exit.h"

#include <vector>

namespace kovar {

class IScheduledActionCaller {
public:
    /// Raising it delivers the pending calls of every ScheduledAction, in the order in which those were made.
    Event<> OnExecuteScheduled;
    /// Raising the second drops the calls that were scheduled since the first was raised.
    Event<> OnCheckpoint;
    Event<> OnRollback;
};

/// An event that a command schedules and that is delivered later, so that no screen's code runs in the middle of the
/// command. Subscribe as to any Event.
template <class... Args>
class ScheduledAction : public Tracked, private Event<Args...> {
public:
    explicit ScheduledAction(IScheduledActionCaller& manager) {
        manager.OnExecuteScheduled.Subscribe(this, [this] { Execute(); });
        manager.OnCheckpoint.Subscribe(this, [this] { _callsAtCheckpoint = _calls.size(); });
        manager.OnRollback.Subscribe(this, [this] {
            while (_calls.size() > _callsAtCheckpoint) {
                _calls.pop_back();
            }
        });
    }

    using Event<Args...>::Listen;
    using Event<Args...>::Subscribe;
    using Event<Args...>::Unsubscribe;

    /// An argument that is a reference must stay good until the delivery.
    void Schedule(Args... args) { _calls.emplace_back(args...); }

private:
    using ParamsContainer = std::tuple<Args...>;

    /// If a handler throws, the calls still pending are dropped.
    void Execute() {
        if (_inExec) {
            return;
        }
        _inExec = true;
        const ScopeExit finish([this] {
            _calls.clear();
            _inExec = false;
        });
        // By index and by copy, since a handler may schedule more.
        for (std::size_t index = 0; index < _calls.size(); ++index) {
            std::apply([this](Args... args) { this->Raise(args...); }, ParamsContainer(_calls[index]));
        }
    }

    std::vector<ParamsContainer> _calls;
    std::size_t _callsAtCheckpoint = 0;
    bool _inExec = false;
};

} // namespace kovar
