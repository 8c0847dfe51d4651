#pragma once

#include "engine/core/delegate.h"
#include "engine/core/handle.h"

#include <memory>
#include <tuple>

namespace kovar {

/// Keeps a handler subscribed for as long as it lives. For listeners that are not Tracked: locals, routines, tests.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::unique_ptr<Tracked> subscriber) : _subscriber(std::move(subscriber)) {}

    void End() { _subscriber.reset(); }

private:
    std::unique_ptr<Tracked> _subscriber;
};

namespace detail {

/// The part of Event that does not depend on the arguments.
class HandlerList {
public:
    using Call = std::function<void(void* arguments)>;
    enum class OnThrow { Propagate, LogAndContinue };

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
    ~HandlerList();

    void Add(const Tracked& subscriber, DelegateId id, Call call);
    void RemoveLast(const Tracked& subscriber, DelegateId id);
    void RemoveAll(const Tracked& subscriber);
    void Clear();
    bool IsEmpty() const;
    void Raise(void* arguments, OnThrow onThrow) const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace detail

/// The one multicast type. Handlers run in the order of subscription, on the main thread.
///
/// A subscription ends by itself when its subscriber is destroyed. During a raise anything may happen: a handler
/// added waits for the next raise, a handler removed is not called any more, and the event may be destroyed.
///
///     health.Changed.Subscribe(this, &HealthBar::Refresh);
///     button.Clicked.Subscribe(this, [this] { Close(); });
template <class... Args>
class Event {
public:
    /// `handler` is a method of `subscriber` or a closure. It takes all of the arguments, or none.
    /// A handler subscribed twice is called twice.
    template <class Subscriber, class Handler>
    void Subscribe(Subscriber* subscriber, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            _handlers.Add(*subscriber, DelegateId(nullptr, handler), Erase(std::bind_front(handler, subscriber)));
        } else {
            _handlers.Add(*subscriber, DelegateId(), Erase(std::move(handler)));
        }
    }

    template <class Handler>
    Subscription Listen(Handler handler) {
        auto subscriber = std::make_unique<Tracked>();
        Subscribe(subscriber.get(), std::move(handler));
        return Subscription(std::move(subscriber));
    }

    /// Removes the newest subscription of that method.
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(const Tracked* subscriber, Method method) {
        _handlers.RemoveLast(*subscriber, DelegateId(nullptr, method));
    }

    /// Removes every handler of that subscriber.
    void Unsubscribe(const Tracked* subscriber) { _handlers.RemoveAll(*subscriber); }

    void Clear() { _handlers.Clear(); }
    bool HasSubscribers() const { return !_handlers.IsEmpty(); }

    /// An exception from a handler reaches the caller, and the remaining handlers are not called.
    void Raise(Args... args) const {
        Arguments arguments(args...);
        _handlers.Raise(&arguments, detail::HandlerList::OnThrow::Propagate);
    }

    /// An exception from a handler is logged, and the remaining handlers are called.
    void RaiseGuarded(Args... args) const {
        Arguments arguments(args...);
        _handlers.Raise(&arguments, detail::HandlerList::OnThrow::LogAndContinue);
    }

private:
    using Arguments = std::tuple<Args&...>;

    template <class Handler>
    static detail::HandlerList::Call Erase(Handler handler) {
        return [handler = std::move(handler)]([[maybe_unused]] void* arguments) mutable {
            if constexpr (std::is_invocable_v<Handler&, Args&...>) {
                std::apply(handler, *static_cast<Arguments*>(arguments));
            } else {
                handler();
            }
        };
    }

    detail::HandlerList _handlers;
};

} // namespace kovar
