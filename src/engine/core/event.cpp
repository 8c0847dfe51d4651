/*
 * Keeps the subscribed handlers and calls them in order, while letting them change the list or
 * destroy it during the call. Removal only retires a handler by dropping its lifetime; the sweep
 * frees it later, once no raise is running. The state is created by the first subscription and
 * shared with each running raise.
 */
#include "engine/core/event.h"

#include "engine/core/console.h"
#include "engine/core/scope_exit.h"

#include <algorithm>
#include <vector>

namespace kovar::detail {

struct HandlerList::State {
    struct Handler {
        // Only compared, never dereferenced, since the subscriber may be gone already.
        const Tracked* Subscriber;
        Lifetime Life;
        DelegateId Id;
        Call Function;

        bool IsLive() const { return !Life.expired(); }
        void Retire() { Life.reset(); }
    };

    // Boxed, and only retired while a raise runs, so that a running closure is never moved or freed.
    std::vector<std::unique_ptr<Handler>> Handlers;
    // Counts nested raises, because a handler may raise the same event again; only the outermost
    // one may sweep.
    int Raises = 0;

    void Sweep() {
        if (Raises == 0) {
            std::erase_if(Handlers, [](const auto& handler) { return !handler->IsLive(); });
        }
    }

    template <class Predicate>
    void RetireIf(Predicate predicate) {
        for (const auto& handler : Handlers) {
            if (predicate(*handler)) {
                handler->Retire();
            }
        }
        Sweep();
    }
};

// A raise in progress still holds the state, so the handlers are retired here to keep it from
// calling the rest.
HandlerList::~HandlerList() {
    Clear();
}

void HandlerList::Add(const Tracked& subscriber, DelegateId id, Call call) {
    if (!_state) {
        _state = std::make_shared<State>();
    }
    _state->Sweep();
    _state->Handlers.push_back(
        std::make_unique<State::Handler>(State::Handler{&subscriber, subscriber.GetLifetime(), id, std::move(call)}));
}

// Searches from the back for the newest match. Handlers that are no longer live are passed over,
// as a new subscriber may have the address of a destroyed one.
void HandlerList::RemoveLast(const Tracked& subscriber, DelegateId id) {
    if (!_state) {
        return;
    }
    const auto found = std::find_if(_state->Handlers.rbegin(), _state->Handlers.rend(), [&](const auto& handler) {
        return handler->IsLive() && handler->Subscriber == &subscriber && handler->Id == id;
    });
    if (found != _state->Handlers.rend()) {
        (*found)->Retire();
        _state->Sweep();
    }
}

void HandlerList::RemoveAll(const Tracked& subscriber) {
    if (_state) {
        _state->RetireIf([&](const State::Handler& handler) { return handler.Subscriber == &subscriber; });
    }
}

void HandlerList::Clear() {
    if (_state) {
        _state->RetireIf([](const State::Handler&) { return true; });
    }
}

bool HandlerList::IsEmpty() const {
    return !_state || std::ranges::none_of(_state->Handlers, [](const auto& handler) { return handler->IsLive(); });
}

void HandlerList::Raise(void* arguments, OnThrow onThrow) const {
    if (!_state) {
        return;
    }
    const std::shared_ptr<State> state = _state; // a handler may destroy the event
    ++state->Raises;
    // Runs on an exception too, or the count would never return to zero and nothing would be swept
    // again.
    const ScopeExit finish([&] {
        --state->Raises;
        state->Sweep();
    });
    // The count is taken once, so handlers added meanwhile wait. Indices stay valid because
    // nothing is erased while Raises is above zero.
    for (size_t i = 0, count = state->Handlers.size(); i < count; ++i) {
        const State::Handler& handler = *state->Handlers[i];
        if (!handler.IsLive()) {
            continue;
        }
        if (onThrow == OnThrow::Propagate) {
            handler.Function(arguments);
        } else {
            Guarded([&] { handler.Function(arguments); });
        }
    }
}

} // namespace kovar::detail
