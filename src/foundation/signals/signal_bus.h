#pragma once

#include "engine/core/handle.h"
#include "engine/core/type_id.h"

#include <functional>
#include <map>
#include <vector>

namespace kovar {

/// Typed publish and subscribe. A signal reaches the subscribers of exactly its type, in the order of subscription,
/// before FireSignal returns. Main thread only.
///
///     _signalBus->Subscribe(this, &Crosshair::OnTargetMode);         // takes a const ChangeTargetModeSignal&
///     _signalBus->Subscribe<ShootSignal>(this, [this] { Kick(); });  // a closure or a method, with or without it
///     _signalBus->FireSignal(ShootSignal{});
///
/// Unlike an Event, the bus puts off every change to a type's subscriptions while that type is being fired: who has
/// unsubscribed is still called by the running fire. A subscriber that no longer exists is never called, so there is
/// no need to unsubscribe on destruction.
class ISignalBus {
public:
    virtual ~ISignalBus() = default;

    /// A subscriber has at most one subscription for each type; a second throws std::invalid_argument.
    template <class Signal, class Subscriber, class Handler>
    void Subscribe(Subscriber* subscriber, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            Subscribe<Signal>(subscriber, std::bind_front(handler, subscriber));
        } else {
            auto callback = [handler = std::move(handler)]([[maybe_unused]] const void* signal) mutable {
                if constexpr (std::is_invocable_v<Handler&, const Signal&>) {
                    handler(*static_cast<const Signal*>(signal));
                } else {
                    handler();
                }
            };
            Add(TypeId::Of<Signal>(), {subscriber, TypeId::Of<Subscriber>(), std::move(callback)});
        }
    }

    template <class Subscriber, class Owner, class Parameter>
    void Subscribe(Subscriber* subscriber, void (Owner::*method)(Parameter)) {
        Subscribe<std::remove_cvref_t<Parameter>>(subscriber, std::bind_front(method, subscriber));
    }

    template <class Signal>
    void UnSubscribe(const Tracked* subscriber) {
        Remove(TypeId::Of<Signal>(), subscriber);
    }

    virtual void UnSubscribeFromAll(const Tracked* subscriber) = 0;

    /// An exception from a handler reaches the caller, and the remaining handlers are not called.
    template <class Signal>
    void FireSignal(const Signal& signal) {
        Fire(TypeId::Of<Signal>(), &signal);
    }

protected:
    struct SignalSubscription {
        Handle<const Tracked> Identifier;
        TypeId SubscriberType;
        std::function<void(const void* signal)> Callback;
    };

    virtual void Add(TypeId type, SignalSubscription subscription) = 0;
    virtual void Remove(TypeId type, const Tracked* subscriber) = 0;
    virtual void Fire(TypeId type, const void* signal) = 0;
};

/// The container serves the global one.
class SignalBus : public ISignalBus {
public:
    void UnSubscribeFromAll(const Tracked* subscriber) final;

private:
    struct Channel {
        std::vector<SignalSubscription> Subscriptions;
        int CurrentFireCount = 0;
        std::vector<std::function<void()>> OnComplete;

        void RunOrSchedule(std::function<void()> operation);
        std::exception_ptr RunScheduled();
    };

    void Add(TypeId type, SignalSubscription subscription) final;
    void Remove(TypeId type, const Tracked* subscriber) final;
    void Fire(TypeId type, const void* signal) final;

    std::map<TypeId, Channel> _channels;
};

} // namespace kovar
